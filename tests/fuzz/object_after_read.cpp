#include "object_after_read.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "formats/asc_format.h"
#include "formats/geo4_export.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/obx_format.h"
#include "fuzz_require.h"
#include "interchange/gltf_writer.h"
#include "interchange/obj_writer.h"
#include "model/silent_messages.h"
#include "still_views.h"

namespace gv::fuzz {

namespace {

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// How much of an object a format keeps.
enum class Keeps { EVERYTHING, FACES_AND_NAME, TRIANGLES };

// Reads a saved form into an empty record; it must come back with what the
// format keeps of the object that was saved.
template <class Reader>
void RequireReadBack(std::span<const uint8_t> saved, Reader read, const ObjectRecord& object, Keeps keeps) {
    static const auto back = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    resetObject(*back);
    Require(read(saved, *back, messages));
    const std::optional<size_t> end = countFaces(*back, messages);
    Require(end && back->vertexCount == object.vertexCount);
    if (keeps == Keeps::TRIANGLES) {
        Require(back->stats.triangleCount == object.stats.triangleCount);
        return;
    }
    Require(back->stats.faceCount == object.stats.faceCount && back->textureName == object.textureName);
    if (keeps == Keeps::EVERYTHING)
        Require(back->flags == object.flags &&
                std::equal(object.vertices.begin(), object.vertices.begin() + object.vertexCount, back->vertices.begin()) &&
                std::equal(object.faces.begin(), object.faces.begin() + *end, back->faces.begin()));
}

void SaveAndReadBack(const ObjectRecord& object) {
    // OBX refuses texture points it cannot hold, with a message, and writes nothing.
    if (ObxCanStoreTexturePoints(object)) RequireReadBack(EncodeObx(object), ReadObx, object, Keeps::EVERYTHING);
    // GEO refuses a texture name it cannot hold, with a message, and writes nothing.
    // Its positions are written to four decimals, so only the counts are compared.
    if (GeoCanStoreTextureName(object.textureName))
        RequireReadBack(BytesOf(EncodeGeo(object)), ReadGeo, object, Keeps::FACES_AND_NAME);
    RequireReadBack(BytesOf(EncodeAsc(object)), ReadAsc, object, Keeps::TRIANGLES);
    // The 3DG4 export is write-only: the GEO reader must refuse it, not misread it.
    static const auto back = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    resetObject(*back);
    Require(!ReadGeo(BytesOf(Encode3dg4(object)), *back, messages));
    // The exports for other tools take every object that was read.
    static const TextureImage texture = [] {
        TextureImage small;
        small.width = small.height = 1;
        small.texels = {0};
        small.palette = DefaultPalette();
        return small;
    }();
    Require(!EncodeGlb(object, texture, "fuzz").empty());
    Require(EncodeObj(object, "fuzz").obj.starts_with("# gvedit\n"));
}

}  // namespace

void ContinueAfterObjectRead(ObjectRecord& object, int shading) {
    SilentMessages messages;
    refreshObject(object, messages);
    for (int i = 1; i < object.stats.faceCount; i += 2) object.faceSelected[i] = 1;
    Require(countFaces(object, messages).has_value());
    DrawStillViews(object, shading);
    SaveAndReadBack(object);
}

}  // namespace gv::fuzz
