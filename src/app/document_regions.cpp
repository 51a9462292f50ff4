#include "app/document_regions.h"

namespace gv {

namespace {

template <class T>
std::span<uint8_t> Raw(T& value) {
    return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

// Adds fixed regions of one document.
auto Adder(std::vector<DocumentRegion>& regions, DocumentKind document) {
    return [&regions, document](bool selection, std::span<uint8_t> bytes) {
        regions.push_back({document, selection, bytes});
    };
}

void AddObject(std::vector<DocumentRegion>& regions, ObjectRecord& object) {
    const auto add = Adder(regions, OBJECT_DOCUMENT);
    add(false, Raw(object.flags));
    add(false, Raw(object.vertexCount));
    add(false, Raw(object.vertices));
    add(false, Raw(object.faces));
    add(false, Raw(object.shadow));
    add(false, Raw(object.relativeVertexCount));
    add(false, Raw(object.relativeVertices));
    regions.push_back({OBJECT_DOCUMENT, false, {}, &object.textureName});
    add(true, Raw(object.vertexSelected));
    add(true, Raw(object.vertexHidden));
    add(true, Raw(object.faceSelected));
    add(true, Raw(object.faceHidden));
    add(true, Raw(object.stSelected));
    add(true, Raw(object.stats));
}

void AddTexture(std::vector<DocumentRegion>& regions, TextureImage& texture) {
    const auto add = Adder(regions, TEXTURE_DOCUMENT);
    add(false, Raw(texture.palette));
    add(false, Raw(texture.width));
    add(false, Raw(texture.height));
    regions.push_back({TEXTURE_DOCUMENT, false, {}, nullptr, &texture.texels});
}

void AddVehicle(std::vector<DocumentRegion>& regions, VehicleRecord& vehicle) {
    const auto add = Adder(regions, VEHICLE_DOCUMENT);
    add(false, Raw(vehicle.atomCount));
    add(false, Raw(vehicle.atoms));
    add(false, Raw(vehicle.linkCount));
    add(false, Raw(vehicle.links));
    add(false, Raw(vehicle.atomFaceCount));
    add(false, Raw(vehicle.atomFaces));
    add(false, Raw(vehicle.dirtTriangleCount));
    add(false, Raw(vehicle.dirtTriangles));
    add(true, Raw(vehicle.currentAtom));
    add(true, Raw(vehicle.currentLink));
    add(true, Raw(vehicle.currentAtomFace));
    add(true, Raw(vehicle.currentDirtTriangle));
    add(true, Raw(vehicle.dirtCorner));
}

}  // namespace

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
    regions.reserve(32);
    AddObject(regions, records.object);
    AddTexture(regions, records.texture);
    AddVehicle(regions, records.vehicle);
    return regions;
}

}  // namespace gv
