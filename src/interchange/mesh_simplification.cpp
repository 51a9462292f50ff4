/*
 * Reduces a mesh that is over the editor's capacities with meshoptimizer. SimplifyToCapacity joins
 * equal vertices once, then tries ever lower face targets on fresh copies, dropping unused
 * vertices before each check. The first candidate that fits replaces the caller's mesh.
 */
#include "interchange/mesh_simplification.h"

#include <meshoptimizer.h>

#include <map>

#include "interchange/model_conversion.h"
#include "model/face_stream.h"
#include "model/object.h"

namespace gv {

namespace {

// With a tenth taken off each time, a start at 8000 faces gets down to roughly 700 in the last
// round.
constexpr int MAX_ROUNDS = 24;

// Counts vertices welded by position, as the conversion does, so vertices doubled along texture
// seams do not count twice.
bool Fits(const ImportedMesh& mesh) {
    const ModelSize size = SizeOfModel(mesh);
    return size.vertices <= size_t(MAX_VERTICES) && size.faces <= size_t(MAX_FACES);
}

// Each material's share of `targetFaces`, simplified on its own.
std::vector<ImportedTriangle> Simplified(const ImportedMesh& mesh, size_t targetFaces) {
    std::map<uint32_t, std::vector<uint32_t>> byMaterial;
    for (const ImportedTriangle& t : mesh.triangles)
        byMaterial[t.material].insert(byMaterial[t.material].end(), t.corner, t.corner + 3);
    std::vector<ImportedTriangle> out;
    for (const auto& [material, indices] : byMaterial) {
        // With 30000 triangles, 6000 of them in this material, and a target of 8000, the share is
        // 6000 * 8000 / 30000 = 1600. The minimum of one keeps a small material from being given a
        // target of zero.
        const size_t share = std::max<size_t>(1, indices.size() / 3 * targetFaces / mesh.triangles.size());
        // The simplifier needs room for the full input, whatever the target; its return value is
        // the number of indices kept.
        std::vector<uint32_t> kept(indices.size());
        kept.resize(meshopt_simplify(kept.data(), indices.data(), indices.size(), &mesh.vertices[0].x,
                                     mesh.vertices.size(), sizeof(ImportedVertex), share * 3, 1.0f, 0, nullptr));
        for (size_t i = 0; i + 2 < kept.size(); i += 3) out.push_back({{kept[i], kept[i + 1], kept[i + 2]}, material});
    }
    return out;
}

// Drops the vertices no triangle uses any more, keeping the order of the rest.
void DropUnused(ImportedMesh& mesh) {
    // First a mark, 0 for used and UINT32_MAX for unused, then the new number of each used vertex.
    std::vector<uint32_t> renumbered(mesh.vertices.size(), UINT32_MAX);
    for (const ImportedTriangle& t : mesh.triangles)
        for (uint32_t corner : t.corner) renumbered[corner] = 0;
    std::vector<ImportedVertex> kept;
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        if (renumbered[i] == 0) {
            renumbered[i] = static_cast<uint32_t>(kept.size());
            kept.push_back(mesh.vertices[i]);
        }
    for (ImportedTriangle& t : mesh.triangles)
        for (uint32_t& corner : t.corner) corner = renumbered[corner];
    mesh.vertices = std::move(kept);
}

// Readers hand back a vertex per face corner; the simplifier needs the
// corners of one vertex joined. Corners that differ in texture coordinates
// stay apart, and so the seams stay where they are.
void JoinEqualVertices(ImportedMesh& mesh) {
    std::vector<uint32_t> corners;
    for (const ImportedTriangle& t : mesh.triangles) corners.insert(corners.end(), t.corner, t.corner + 3);
    std::vector<uint32_t> remap(mesh.vertices.size());
    // Compares whole vertices, texture coordinates included, and returns how many distinct ones
    // remain.
    const size_t kept = meshopt_generateVertexRemap(remap.data(), corners.data(), corners.size(), mesh.vertices.data(),
                                                    mesh.vertices.size(), sizeof(ImportedVertex));
    std::vector<ImportedVertex> joined(kept);
    meshopt_remapVertexBuffer(joined.data(), mesh.vertices.data(), mesh.vertices.size(), sizeof(ImportedVertex),
                              remap.data());
    for (ImportedTriangle& t : mesh.triangles)
        for (uint32_t& corner : t.corner) corner = remap[corner];
    mesh.vertices = std::move(joined);
}

}  // namespace

bool SimplifyToCapacity(ImportedMesh& original) {
    if (Fits(original)) return true;
    // Without triangles there is nothing to reduce, and the shares would divide by zero.
    if (original.triangles.empty()) return false;
    ImportedMesh mesh = original;
    JoinEqualVertices(mesh);
    size_t target = std::min<size_t>(MAX_FACES, mesh.triangles.size());
    // The simplifier may stop above its target, and vertices can be over the limit when faces are
    // not, so one try may not do: 8000, 7200, 6480 and so on. Each round starts from the joined
    // mesh, so losses do not pile up.
    for (int round = 0; round < MAX_ROUNDS && target > 0; ++round, target = target * 9 / 10) {
        ImportedMesh candidate = mesh;
        candidate.triangles = Simplified(mesh, target);
        DropUnused(candidate);
        if (Fits(candidate)) {
            original = std::move(candidate);
            return true;
        }
    }
    return false;
}

}  // namespace gv
