/*
 * Turns an object's faces into a plain triangle list for the writers. Vertices are copied first,
 * in order, so a triangle face can use its vertex numbers directly as position indices. Sprites
 * and lines have no such corners: their quads are computed and appended behind the vertices, two
 * triangles for each. Faces that yield nothing are counted, and UnwrittenFacesText words that
 * count for the user.
 */
#include "interchange/export_mesh.h"

#include <initializer_list>

#include "interchange/face_quads.h"

namespace gv {

namespace {

std::array<float, 3> ToFloats(const std::array<double, 3>& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

void AddTriangle(ExportMesh& mesh, ConstFaceView face) {
    ExportTriangle triangle;
    triangle.material = face.material();
    for (int k = 0; k < 3; ++k) {
        triangle.positions[k] = face.vertex(k);
        triangle.points[k] = {face.s(k), face.t(k)};
    }
    mesh.triangles.push_back(triangle);
}

void AddQuad(ExportMesh& mesh, const ObjectQuad& quad, uint32_t material) {
    // Taken before the corners are added, so it is the index of corner 0.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const auto& corner : quad.corners) mesh.positions.push_back(ToFloats(corner));
    // The triangles share the edge between corners 1 and 2 and run along it in opposite
    // directions, which gives both the same winding. With first at 8 they use positions 8, 9, 10
    // and 9, 11, 10.
    for (const auto& corners : {std::array{0, 1, 2}, std::array{1, 3, 2}}) {
        ExportTriangle triangle;
        triangle.material = material;
        for (int k = 0; k < 3; ++k) {
            triangle.positions[k] = first + corners[k];
            triangle.points[k] = {quad.points[corners[k]][0], quad.points[corners[k]][1]};
        }
        mesh.triangles.push_back(triangle);
    }
}

}  // namespace

ExportMesh BuildExportMesh(const ObjectRecord& object) {
    ExportMesh mesh;
    // Unused vertices are kept too, since dropping one would shift the indices of those after it.
    // A coordinate of 98304 becomes 1.5.
    for (uint32_t v = 0; v < object.vertexCount; ++v) {
        const Vertex& vertex = object.vertices[v];
        // Fixed16 to object units; exact for coordinates below 256 units.
        mesh.positions.push_back(ToFloats({vertex.x / 65536.0, vertex.y / 65536.0, vertex.z / 65536.0}));
    }
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        if (face.type() == FACE_TRIANGLE) {
            bool inside = true;
            // One corner outside the object is enough to leave the whole triangle out, so no index
            // points past the vertices or into the quad corners.
            for (int k = 0; k < 3; ++k) inside = inside && face.vertex(k) < object.vertexCount;
            if (inside) AddTriangle(mesh, face);
            else ++mesh.unwritten;
            return;
        }
        const auto quad = face.type() == FACE_SPRITE ? SpriteSquare(object, face) : LineBand(object, face);
        // An empty result means there is no quad to draw, and the face joins the unwritten count.
        if (quad) AddQuad(mesh, *quad, face.material());
        else ++mesh.unwritten;
    });
    return mesh;
}

std::string UnwrittenFacesText(int count) {
    if (count == 0) return {};
    return count == 1 ? "1 face was left out: it has no area to draw."
                      : std::to_string(count) + " faces were left out: they have no area to draw.";
}

}  // namespace gv
