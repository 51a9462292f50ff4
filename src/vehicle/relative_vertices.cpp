/*
 * Ties object vertices to atom faces, so that vertices can follow when atoms move. A binding holds
 * a vertex index, three atoms and three coefficients: BindRelative turns a position into
 * coefficients in the frame of the atoms, and PlaceRelative turns them back into a position.
 * SetVerticesRelative makes bindings and MoveRelativeVertices applies them. UpdateRelativeCoords
 * takes the vertices where they now stand, so calling it after atoms moved but before
 * MoveRelativeVertices gives up that movement.
 */
#include "vehicle/relative_vertices.h"

#include <algorithm>
#include <vector>

#include "model/message_texts.h"
#include "vehicle/binding.h"

namespace gv {

namespace {

Vec3Fix PositionOf(const Vertex& v) { return {v.x, v.y, v.z}; }

bool IsVertexIndex(const ObjectRecord& object, int32_t v) { return v >= 0 && uint32_t(v) < object.vertexCount; }

bool IsUsable(const VehicleRecord& vehicle, const ObjectRecord& object, const RelativeVertex& r) {
    return IsVertexIndex(object, r.vertex) && NamesAtoms(vehicle, r.a, r.b, r.c);
}

// Three compare-and-swap steps are enough: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
void SortTriple(int32_t& a, int32_t& b, int32_t& c) {
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
}

void SortAndPruneFaces(VehicleRecord& vehicle) {
    for (int32_t i = 0; i < vehicle.atomFaceCount; ++i) {
        AtomFace& f = vehicle.atomFaces[i];
        SortTriple(f.a, f.b, f.c);
    }
    auto begin = vehicle.atomFaces.begin();
    // Equal atoms are neighbours after the sort, so two comparisons find any repeat.
    auto end = std::remove_if(begin, begin + vehicle.atomFaceCount,
                              [](const AtomFace& f) { return f.a == f.b || f.b == f.c; });
    vehicle.atomFaceCount = int32_t(end - begin);
}

}  // namespace

void SetVerticesRelative(const VehicleRecord& vehicle, ObjectRecord& object, Messages& messages) {
    const int32_t current = vehicle.currentAtomFace;
    if (current < 0 || current >= vehicle.atomFaceCount) return;
    const AtomFace face = vehicle.atomFaces[current];
    if (!NamesAtoms(vehicle, face.a, face.b, face.c)) return;
    const BindingFrame frame = MakeBindingFrame(vehicle, face.a, face.b, face.c);
    // The last loop dereferences the result of BindRelative without a test and relies on this
    // return.
    if (!frame.invertible) {
        messages.ShowMessage(text::ATOM_FACE_DEGENERATE);
        return;
    }
    // One flag per vertex replaces a search of the table for each selected vertex. A vertex bound
    // to another face counts as bound and keeps that binding.
    std::vector<bool> bound(object.vertexCount, false);
    for (int i = 0; i < object.relativeVertexCount; ++i)
        if (IsVertexIndex(object, object.relativeVertices[i].vertex)) bound[object.relativeVertices[i].vertex] = true;
    std::vector<uint32_t> fresh;
    for (uint32_t v = 0; v < object.vertexCount; ++v)
        if (object.vertexSelected[v] && !bound[v]) fresh.push_back(v);
    // All or nothing: a half-bound selection would follow the vehicle in part.
    if (int(fresh.size()) > MAX_RELATIVE_VERTICES - object.relativeVertexCount) {
        messages.ShowMessage(text::TOO_MANY_RELATIVE_VERTICES);
        return;
    }
    for (const uint32_t v : fresh) {
        const Vec3Fix r = *BindRelative(frame, PositionOf(object.vertices[v]));
        object.relativeVertices[object.relativeVertexCount++] = {int32_t(v), face.a, face.b, face.c, r.x, r.y, r.z};
    }
}

void UpdateRelativeCoords(VehicleRecord& vehicle, ObjectRecord& object) {
    // Bindings name atoms and not face indices, so dropping faces does not disturb them.
    SortAndPruneFaces(vehicle);
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        RelativeVertex& entry = object.relativeVertices[i];
        if (!IsUsable(vehicle, object, entry)) continue;
        // Coefficients are only valid for the atom order they were computed with. The new order is
        // therefore built in a copy and stored together with its new coefficients, or not at all.
        RelativeVertex sorted = entry;
        SortTriple(sorted.a, sorted.b, sorted.c);
        const BindingFrame frame = MakeBindingFrame(vehicle, sorted.a, sorted.b, sorted.c);
        const auto r = BindRelative(frame, PositionOf(object.vertices[entry.vertex]));
        if (!r) continue;
        sorted.r1 = r->x;
        sorted.r2 = r->y;
        sorted.r3 = r->z;
        entry = sorted;
    }
}

void MoveRelativeVertices(const VehicleRecord& vehicle, ObjectRecord& object) {
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        const RelativeVertex& entry = object.relativeVertices[i];
        if (!IsUsable(vehicle, object, entry)) continue;
        // The stored coefficients are only read, so rounding does not build up over repeated
        // moves.
        const BindingFrame frame = MakeBindingFrame(vehicle, entry.a, entry.b, entry.c);
        const Vec3Fix p = PlaceRelative(frame, {entry.r1, entry.r2, entry.r3});
        Vertex& v = object.vertices[entry.vertex];
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
    }
}

void ClearRelativeVertices(ObjectRecord& object) {
    auto begin = object.relativeVertices.begin();
    auto end = std::remove_if(begin, begin + object.relativeVertexCount, [&](const RelativeVertex& r) {
        // The range test comes first because the entry's vertex is used as an index into
        // vertexSelected.
        return r.vertex >= 0 && r.vertex < MAX_VERTICES && object.vertexSelected[r.vertex];
    });
    object.relativeVertexCount = int(end - begin);
}

}  // namespace gv
