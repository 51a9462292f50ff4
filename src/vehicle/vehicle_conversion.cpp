/*
 * Converts between the atoms and links of a vehicle and the vertices and faces of an object.
 * Vertices and atoms correspond by index in both directions; line and triangle faces become links,
 * and links become line faces. ConvertFromObject gathers links and radii in local vectors and
 * makes its checks before it first writes to the vehicle, so new checks belong above that point.
 * ConvertToObject empties the object before it fills it.
 */
#include "vehicle/vehicle_conversion.h"

#include <vector>

#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

struct LineStyle {
    uint32_t material;
    Fixed16 radius;
};

LineStyle StyleOf(const LinkRecord& link) {
    // The radii are 0.125 for force 0, 5.0 for other forces below FIXED_ONE, negative ones
    // included, and 0.5 for the rest.
    if (link.force == 0) return {0, 8192};
    if (link.force < FIXED_ONE) return {0x7C00, 0x50000};
    return {0x7FFF, 32768};
}

// The links a face makes; nothing for a face naming a missing vertex.
void AppendFaceLinks(ConstFaceView face, uint32_t vertexCount, std::vector<LinkRecord>& links) {
    // The whole face is tested before the first add, so a bad third vertex cannot leave a link
    // between the first two.
    for (int k = 0; k < face.vertexCount(); ++k)
        if (face.vertex(k) >= vertexCount) return;
    auto add = [&](int p, int q) {
        LinkRecord link;
        link.atomA = int32_t(face.vertex(p));
        link.atomB = int32_t(face.vertex(q));
        link.force = NEW_LINK_FORCE;
        links.push_back(link);
    };
    if (face.type() == FACE_LINE) add(0, 1);
    if (face.type() == FACE_TRIANGLE) {
        add(0, 1);
        add(0, 2);
        add(1, 2);
    }
}

}  // namespace

bool ConvertFromObject(VehicleRecord& vehicle, const ObjectRecord& object, Messages& messages) {
    if (object.vertexCount > uint32_t(MAX_ATOMS)) {
        messages.ShowMessage(text::TOO_MANY_ATOMS);
        return false;
    }
    std::vector<LinkRecord> links;
    std::vector<std::pair<uint32_t, Fixed16>> radii;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        // Only noted here, because the walk may still fail and the atom loop later sets each
        // radius to 0. If several sprites name one vertex, the last in the stream decides.
        if (face.type() == FACE_SPRITE && face.vertex(0) < object.vertexCount)
            radii.emplace_back(face.vertex(0), face.radius(0));
        AppendFaceLinks(face, object.vertexCount, links);
    });
    if (!ReportWalk(walk, messages)) return false;
    // Shared edges count twice: two triangles with a common edge make 6 links here, not 5.
    if (links.size() > size_t(MAX_LINKS)) {
        messages.ShowMessage(text::TOO_MANY_LINKS);
        return false;
    }
    // Atoms past the old count own no dirt triangles; the others keep theirs.
    for (int32_t i = vehicle.atomCount; i < int32_t(object.vertexCount); ++i) vehicle.atoms[i].dirtCount = 0;
    // Set after the loop above, which needs the old count to know where the new atoms begin.
    vehicle.atomCount = int32_t(object.vertexCount);
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        AtomRecord& atom = vehicle.atoms[i];
        const Vertex& v = object.vertices[i];
        SetAtomPosition(atom, {v.x, v.y, v.z});
        atom.radius = 0;
        atom.flags = 0;
    }
    for (const auto& [vertex, radius] : radii) vehicle.atoms[vertex].radius = radius;
    vehicle.linkCount = int32_t(links.size());
    std::copy(links.begin(), links.end(), vehicle.links.begin());
    vehicle.currentLink = 0;
    vehicle.currentAtom = 0;
    vehicle.currentDirtTriangle = -1;
    vehicle.dirtCorner = -1;
    return true;
}

void ConvertToObject(const VehicleRecord& vehicle, ObjectRecord& object, Messages& messages) {
    resetObject(object);
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        const AtomRecord& atom = vehicle.atoms[i];
        AppendVertex(object, Vertex{atom.x, atom.y, atom.z, 0, 0, 0});
    }
    size_t end = 0;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        const LineStyle style = StyleOf(link);
        // Atom indices serve as vertex indices because the vertices were appended in atom order to
        // an emptied object. Both ends of the line get the same radius.
        const uint32_t record[10] = {FACE_LINE, style.material, uint32_t(style.radius), uint32_t(style.radius),
                                     uint32_t(link.atomA), uint32_t(link.atomB), 640, 640, 3200, 1280};
        AppendFaceRecord(object, end, record);
    }
    // Counted once the last line has been appended.
    countFaces(object, messages);
    object.flags = PHYSICAL_VERTICES;
}

}  // namespace gv
