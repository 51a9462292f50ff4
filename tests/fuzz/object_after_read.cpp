#include "object_after_read.h"

#include <memory>

#include "formats/asc_format.h"
#include "formats/geo4_export.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/obx_format.h"
#include "fuzz_require.h"
#include "model/silent_messages.h"
#include "still_views.h"

namespace gv::fuzz {

namespace {

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Reads a saved form into an empty record; it must come back with the
// vertices and faces that were saved.
template <class Reader>
void RequireReadBack(std::span<const uint8_t> saved, Reader read, const ObjectRecord& object, bool trianglesOnly) {
    static const auto back = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    resetObject(*back);
    Require(read(saved, *back, messages) && countFaces(*back, messages).has_value());
    Require(back->vertexCount == object.vertexCount);
    if (trianglesOnly) Require(back->stats.triangleCount == object.stats.triangleCount);
    else Require(back->stats.faceCount == object.stats.faceCount);
}

void SaveAndReadBack(const ObjectRecord& object) {
    RequireReadBack(EncodeObx(object), ReadObx, object, false);
    // GEO refuses a texture name it cannot hold, with a message, and writes nothing.
    if (GeoCanStoreTextureName(object.textureName)) RequireReadBack(BytesOf(EncodeGeo(object)), ReadGeo, object, false);
    // ASC keeps the triangles alone.
    RequireReadBack(BytesOf(EncodeAsc(object)), ReadAsc, object, true);
    // The 3DG4 export is write-only: the GEO reader must refuse it, not misread it.
    static const auto back = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    resetObject(*back);
    Require(!ReadGeo(BytesOf(Encode3dg4(object)), *back, messages));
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
