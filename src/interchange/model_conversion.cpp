/*
 * Turns an imported mesh into vertices and face records appended to an object of the editor.
 * Positions are welded, turned to the editor's axes and scaled to fixed point, while texture
 * coordinates stay with each face corner. Capacities are checked before the first vertex is added,
 * and normals are accumulated once the new faces are in place. Corner and material numbers must
 * already be in range, because they index the mesh directly.
 */
#include "interchange/model_conversion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "formats/mesh_import.h"
#include "model/material.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

constexpr double ST_ONE = 16384;  // texture points across the texture

using Position = std::tuple<float, float, float>;

// The object vertex of every model vertex, welding equal positions.
std::vector<uint32_t> WeldPositions(const ImportedMesh& mesh, std::vector<uint32_t>& firsts) {
    std::map<Position, uint32_t> seen;
    std::vector<uint32_t> welded(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const ImportedVertex& v = mesh.vertices[i];
        auto [place, added] = seen.try_emplace({v.x, v.y, v.z}, static_cast<uint32_t>(firsts.size()));
        if (added) firsts.push_back(static_cast<uint32_t>(i));
        welded[i] = place->second;
    }
    return welded;
}

// A Z-up model's (x, y, z) is the editor's (x, z, -y); the editor's Y is up.
std::array<double, 3> EditorAxes(const ImportedVertex& v, UpAxis up) {
    if (up == UpAxis::Z) return {v.x, v.z, -double(v.y)};
    return {v.x, v.y, v.z};
}

double ScaleOf(const ImportedMesh& mesh, const std::vector<uint32_t>& firsts, const ImportOptions& options) {
    // A positive fit size overrides the scale.
    if (options.fitSize <= 0 || firsts.empty()) return options.scale;
    std::array<double, 3> low{}, high{};
    for (size_t n = 0; n < firsts.size(); ++n) {
        const auto p = EditorAxes(mesh.vertices[firsts[n]], options.up);
        for (int k = 0; k < 3; ++k) {
            low[k] = n == 0 ? p[k] : std::min(low[k], p[k]);
            high[k] = n == 0 ? p[k] : std::max(high[k], p[k]);
        }
    }
    const double longest = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    // A model 4 units long fitted to 10 gets 2.5. When all points coincide there is no length to
    // divide by, so the plain scale applies.
    return longest > 0 ? options.fitSize / longest : options.scale;
}

// Maps 0..1 to 0..31, clamping first so that a component cannot spill into its neighbour's bits;
// 0.5 gives 15.5 and rounds to 16.
uint32_t FiveBits(float component) { return static_cast<uint32_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 31)); }

bool Fail(Messages& messages, const char* text) {
    messages.ShowMessage(text);
    return false;
}

}  // namespace

uint32_t MaterialWordOf(const ImportedMaterial& material) {
    // Red takes bits 10 to 14, green 5 to 9 and blue 0 to 4, so pure red is 31 << 10 = 0x7C00.
    const uint32_t colour = FiveBits(material.red) << 10 | FiveBits(material.green) << 5 | FiveBits(material.blue);
    return colour | (material.textured ? MATERIAL_TEXTURED : 0);
}

// Uses the same welding as the append, so the result is what the mesh would add to an object.
ModelSize SizeOfModel(const ImportedMesh& mesh) {
    std::vector<uint32_t> firsts;
    WeldPositions(mesh, firsts);
    return {firsts.size(), mesh.triangles.size()};
}

bool AppendImportedMesh(const ImportedMesh& mesh, const ImportOptions& options, ObjectRecord& object,
                        Messages& messages) {
    std::vector<uint32_t> firsts;
    const std::vector<uint32_t> welded = WeldPositions(mesh, firsts);
    const std::optional<size_t> stream = countFaces(object, messages);
    if (!stream) return false;
    if (object.vertexCount + firsts.size() > MAX_VERTICES) return Fail(messages, text::TOO_MANY_VERTICES);
    if (object.stats.faceCount + mesh.triangles.size() > MAX_FACES) return Fail(messages, text::TOO_MANY_FACES);
    const double scale = ScaleOf(mesh, firsts, options) * FIXED_ONE;
    // Read before the loop appends: welded numbers start at 0 and must be shifted past the
    // vertices the object already has.
    const uint32_t firstVertex = object.vertexCount;
    const int firstFace = object.stats.faceCount;
    for (uint32_t index : firsts) {
        const auto p = EditorAxes(mesh.vertices[index], options.up);
        AppendVertex(object, {TruncateToInt32(p[0] * scale), TruncateToInt32(p[1] * scale),
                              TruncateToInt32(p[2] * scale), 0, 0, 0});
    }
    size_t end = *stream;
    for (const ImportedTriangle& t : mesh.triangles) {
        const ImportedMaterial& material = mesh.materials[t.material];
        // The editor's own material word wins over one computed from the colour. Vertex numbers go
        // into words 2 to 4 and coordinate pairs into 5 to 10, so corner 1 fills words 3, 7 and 8.
        std::array<uint32_t, 11> record{FACE_TRIANGLE, material.word.value_or(MaterialWordOf(material))};
        for (int k = 0; k < 3; ++k) {
            const ImportedVertex& corner = mesh.vertices[t.corner[k]];
            record[2 + k] = firstVertex + welded[t.corner[k]];
            // A u of 0.25 becomes 4096.
            record[5 + 2 * k] = static_cast<uint32_t>(RoundToInt32(corner.u * ST_ONE));
            record[6 + 2 * k] = static_cast<uint32_t>(RoundToInt32(corner.v * ST_ONE));
        }
        if (!AppendFaceRecord(object, end, record)) return Fail(messages, text::TOO_MANY_FACES);
    }
    AccumulateFaceNormals(object, firstFace, firstVertex);
    // A model that kept no name leaves the object's texture name alone.
    if (mesh.textureName) SetTextureName(object, *mesh.textureName);
    return true;
}

}  // namespace gv
