/*
 * Turns one document's records into a flat run of bytes and back. The layout is a signature, the
 * document kind, two texts with their lengths, then each region of the document as a length and
 * its bytes. Nothing in the bytes names a region, so encoder and decoder depend on RegionsOf
 * listing them in the same order. Decoding reads into scratch records, puts them through the Sound
 * checks and only then copies them region by region into the caller's records.
 */
#include "app/recovery_copy.h"

#include <algorithm>
#include <memory>

#include "formats/byte_cursor.h"
#include "model/silent_messages.h"
#include "texture/loaded_image.h"

namespace gv {

namespace {

// This is the only mark of the layout's version. A change to the regions' order or meaning that
// keeps their sizes would still decode, so it needs a new signature.
constexpr const char* SIGNATURE = "GVRECOVERY1\n";
constexpr uint32_t MAX_PATH_BYTES = 4096;

// The regions refer to the records' own memory: what ReadRegion writes through them is what Sound
// then finds in the scratch records.
std::vector<DocumentRegion> RegionsOf(const DocumentRecords& records, DocumentKind document) {
    std::vector<DocumentRegion> regions = DocumentRegions(records);
    std::erase_if(regions, [&](const DocumentRegion& r) { return r.document != document; });
    return regions;
}

void PutText(ByteWriter& out, const std::string& text) {
    out.U32(uint32_t(text.size()));
    out.Text(text);
}

bool GetText(ByteCursor& in, std::string& text) {
    uint32_t size = 0;
    // The length is checked against what remains before the assign, which reads that many bytes
    // straight from the cursor's data.
    if (!in.ReadU32(size) || size > MAX_PATH_BYTES || size > in.Remaining()) return false;
    text.assign(reinterpret_cast<const char*>(in.Rest().data()), size);
    return in.Skip(size);
}

bool ReadRegion(ByteCursor& in, const DocumentRegion& region) {
    uint32_t size = 0;
    // Bounding the length by the bytes left also keeps a damaged length from asking Resize for a
    // huge block.
    if (!in.ReadU32(size) || size > in.Remaining()) return false;
    if (region.Resizable()) region.Resize(size);
    else if (size != region.Bytes().size()) return false;
    // Bytes() is asked for again here, since a resize may have moved the storage.
    return in.ReadBytes(region.Bytes());
}

// The count is exclusive. To check a count that may itself equal its maximum, SoundVehicle passes
// the maximum plus one.
bool Inside(int32_t index, int32_t count) { return index >= 0 && index < count; }

bool SoundObject(ObjectRecord& object) {
    if (object.vertexCount > uint32_t(MAX_VERTICES) || object.textureName.size() > MAX_TEXTURE_NAME) return false;
    if (object.relativeVertexCount < 0 || object.relativeVertexCount > MAX_RELATIVE_VERTICES) return false;
    // The count was bounded just above, so the loop stays inside the table.
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        const RelativeVertex& r = object.relativeVertices[size_t(i)];
        if (r.vertex < 0 || uint32_t(r.vertex) >= object.vertexCount) return false;
        if (!Inside(r.a, MAX_ATOMS) || !Inside(r.b, MAX_ATOMS) || !Inside(r.c, MAX_ATOMS)) return false;
    }
    SilentMessages silent;
    bool indicesInside = true;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        for (int k = 0; k < face.layout().vertexCount; ++k) indicesInside &= face.vertex(k) < object.vertexCount;
    });
    // The order matters: countFaces runs only once every vertex index is known to be below
    // vertexCount and the walk itself was reported good.
    return indicesInside && ReportWalk(walk, silent) && countFaces(object, silent);
}

bool SoundTexture(const TextureImage& texture) {
    // The size is validated before it is multiplied. A 256 by 128 texture must then hold exactly
    // 32768 texels.
    return IsTextureSizeValid(texture.width, texture.height) &&
           texture.texels.size() == size_t(texture.width) * size_t(texture.height);
}

bool SoundVehicle(const VehicleRecord& v) {
    if (!Inside(v.atomCount, MAX_ATOMS + 1) || !Inside(v.linkCount, MAX_LINKS + 1) ||
        !Inside(v.atomFaceCount, MAX_ATOM_FACES + 1) || !Inside(v.dirtTriangleCount, MAX_DIRT_TRIANGLES + 1))
        return false;
    // Links and atom faces are held to the vehicle's own atomCount, not to the table size, so none
    // may name an unused slot.
    for (int i = 0; i < v.linkCount; ++i) {
        const LinkRecord& link = v.links[size_t(i)];
        if (!Inside(link.atomA, v.atomCount) || !Inside(link.atomB, v.atomCount)) return false;
    }
    for (int i = 0; i < v.atomFaceCount; ++i) {
        const AtomFace& face = v.atomFaces[size_t(i)];
        if (!Inside(face.a, v.atomCount) || !Inside(face.b, v.atomCount) || !Inside(face.c, v.atomCount)) return false;
    }
    for (int i = 0; i < v.atomCount; ++i) {
        const AtomRecord& atom = v.atoms[size_t(i)];
        if (atom.dirtCount < 0 || atom.dirtCount > v.dirtTriangleCount) return false;
        // Subtracting avoids an overflow that dirtStart + dirtCount could have. With 10 triangles
        // and a dirtCount of 4, a start of 6 passes and 7 fails. An atom without dirt may hold any
        // start.
        if (atom.dirtCount > 0 && (atom.dirtStart < 0 || atom.dirtStart > v.dirtTriangleCount - atom.dirtCount))
            return false;
    }
    return true;
}

bool Sound(DocumentKind document, const DocumentRecords& records) {
    switch (document) {
        case OBJECT_DOCUMENT: return SoundObject(records.object);
        case TEXTURE_DOCUMENT: return SoundTexture(records.texture);
        case VEHICLE_DOCUMENT: return SoundVehicle(records.vehicle);
    }
    return false;
}

}  // namespace

std::vector<uint8_t> EncodeRecoveryCopy(const RecoveryCopy& copy, const DocumentRecords& records) {
    ByteWriter out;
    out.Text(SIGNATURE);
    out.U8(copy.document);
    PutText(out, copy.path);
    PutText(out, copy.extension);
    for (const DocumentRegion& region : RegionsOf(records, copy.document)) {
        out.U32(uint32_t(region.Bytes().size()));
        out.Bytes(region.Bytes());
    }
    // The bytes are a member of a local, which a plain return would copy.
    return std::move(out.bytes);
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(std::span<const uint8_t> bytes, const DocumentRecords& records) {
    const std::string_view signature(SIGNATURE);
    if (bytes.size() < signature.size() || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return std::nullopt;
    ByteCursor in(bytes.subspan(signature.size()));
    RecoveryCopy copy;
    uint8_t document = 0;
    // The kind is checked as a plain number before it becomes a DocumentKind.
    if (!in.ReadU8(document) || document >= DOCUMENT_KINDS || !GetText(in, copy.path) ||
        !GetText(in, copy.extension))
        return std::nullopt;
    copy.document = DocumentKind(document);

    auto object = std::make_unique<ObjectRecord>();
    auto vehicle = std::make_unique<VehicleRecord>();
    TextureImage texture;
    const DocumentRecords scratch{*object, texture, *vehicle};
    const std::vector<DocumentRegion> regions = RegionsOf(scratch, copy.document);
    for (const DocumentRegion& region : regions)
        if (!ReadRegion(in, region)) return std::nullopt;
    // Bytes left over after the last region also reject the copy.
    if (!in.AtEnd() || !Sound(copy.document, scratch)) return std::nullopt;

    const std::vector<DocumentRegion> targets = RegionsOf(records, copy.document);
    // Regions are paired by index, which works because both lists come from RegionsOf for the same
    // kind. Resizing comes first so that the target has room for the copy.
    for (size_t i = 0; i < regions.size(); ++i) {
        if (targets[i].Resizable()) targets[i].Resize(regions[i].Bytes().size());
        std::copy(regions[i].Bytes().begin(), regions[i].Bytes().end(), targets[i].Bytes().begin());
    }
    return copy;
}

}  // namespace gv
