/*
 * Presents the object, texture and vehicle records as a flat list of byte stretches, so that they
 * can be compared and restored without knowledge of their fields. The regions point into the
 * records and copy nothing, so the records must outlive the list. Bytes hides whether a region is
 * fixed, a string or a vector; one of the latter two must be given its new size with Resize before
 * bytes of another length are written.
 */
#include "app/document_regions.h"

namespace gv {

namespace {

// Covers just the bytes of the value itself, so it suits numbers and tables stored in place. For a
// string or a vector it would give the internal pointers instead of the contents, which is why
// those are added separately.
template <class T>
std::span<uint8_t> Raw(T& value) {
    return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

// Adds fixed regions of one document.
auto Adder(std::vector<DocumentRegion>& regions, DocumentKind document) {
    return [&regions, document](RegionRole role, std::span<uint8_t> bytes) {
        regions.push_back({document, role, bytes});
    };
}

void AddObject(std::vector<DocumentRegion>& regions, ObjectRecord& object) {
    using enum RegionRole;
    const auto add = Adder(regions, OBJECT_DOCUMENT);
    add(CONTENT, Raw(object.flags));
    add(CONTENT, Raw(object.vertexCount));
    add(CONTENT, Raw(object.vertices));
    add(CONTENT, Raw(object.faces));
    add(CONTENT, Raw(object.shadow));
    add(CONTENT, Raw(object.relativeVertexCount));
    add(CONTENT, Raw(object.relativeVertices));
    regions.push_back({OBJECT_DOCUMENT, CONTENT, {}, &object.textureName});
    add(SELECTION, Raw(object.vertexSelected));
    add(VISIBILITY, Raw(object.vertexHidden));
    add(SELECTION, Raw(object.faceSelected));
    add(VISIBILITY, Raw(object.faceHidden));
    add(SELECTION, Raw(object.stSelected));
    add(SELECTION, Raw(object.stats));
}

void AddTexture(std::vector<DocumentRegion>& regions, TextureImage& texture) {
    using enum RegionRole;
    const auto add = Adder(regions, TEXTURE_DOCUMENT);
    add(CONTENT, Raw(texture.palette));
    add(CONTENT, Raw(texture.width));
    add(CONTENT, Raw(texture.height));
    // The null pointer fills the text slot, so that the texels land in the vector slot.
    regions.push_back({TEXTURE_DOCUMENT, CONTENT, {}, nullptr, &texture.texels});
}

void AddVehicle(std::vector<DocumentRegion>& regions, VehicleRecord& vehicle) {
    using enum RegionRole;
    const auto add = Adder(regions, VEHICLE_DOCUMENT);
    add(CONTENT, Raw(vehicle.atomCount));
    add(CONTENT, Raw(vehicle.atoms));
    add(CONTENT, Raw(vehicle.linkCount));
    add(CONTENT, Raw(vehicle.links));
    add(CONTENT, Raw(vehicle.atomFaceCount));
    add(CONTENT, Raw(vehicle.atomFaces));
    add(CONTENT, Raw(vehicle.dirtTriangleCount));
    add(CONTENT, Raw(vehicle.dirtTriangles));
    add(SELECTION, Raw(vehicle.currentAtom));
    add(SELECTION, Raw(vehicle.currentLink));
    add(SELECTION, Raw(vehicle.currentAtomFace));
    add(SELECTION, Raw(vehicle.currentDirtTriangle));
    add(SELECTION, Raw(vehicle.dirtCorner));
}

}  // namespace

// The span is made anew on each call because resizing can move the storage; one taken before
// Resize must not be used after it.
std::span<uint8_t> DocumentRegion::Bytes() const {
    if (text) return {reinterpret_cast<uint8_t*>(text->data()), text->size()};
    if (bytes) return *bytes;
    return fixed;
}

void DocumentRegion::Resize(size_t size) const {
    if (text) text->resize(size);
    if (bytes) bytes->resize(size);
}

std::vector<DocumentRegion> DocumentRegions(const DocumentRecords& records) {
    std::vector<DocumentRegion> regions;
    // The object adds 14 regions, the texture 4 and the vehicle 13, 31 in all, so the list does
    // not reallocate while it is filled.
    regions.reserve(32);
    AddObject(regions, records.object);
    AddTexture(regions, records.texture);
    AddVehicle(regions, records.vehicle);
    return regions;
}

}  // namespace gv
