/*
 * Replaces the diagonal between two neighbouring triangles with the one joining their opposite
 * corners. The walk finds the two records, the directions of the edge in them are compared, and
 * both are rewritten in place. Corner values are copied out before the first rewrite, since each
 * new triangle takes data from both old ones.
 */
#include "edit/edge_turn.h"

#include "edit/edge_corners.h"
#include "model/message_texts.h"

namespace gv {

namespace {

struct EdgeTriangle {
    // Points into the object's own face stream, so writing through it edits the face.
    uint32_t* words = nullptr;
    EdgeCorners corners;
};

struct Corner {
    uint32_t vertex;
    int32_t s, t;
};

Corner CornerOf(FaceView face, int k) { return {face.vertex(k), face.s(k), face.t(k)}; }

// Rewrites a triangle as (first, second, third), keeping its material.
void Rewrite(FaceView face, const Corner& first, const Corner& second, const Corner& third) {
    const Corner corners[3] = {first, second, third};
    for (int k = 0; k < 3; ++k) {
        face.vertex(k) = corners[k].vertex;
        face.s(k) = corners[k].s;
        face.t(k) = corners[k].t;
    }
}

// The vertex at corner k of both triangles, with the mean of its two points.
Corner Shared(FaceView t0, int k0, FaceView t1, int k1) {
    return {t0.vertex(k0), WrapAdd(t0.s(k0), t1.s(k1)) >> 1, WrapAdd(t0.t(k0), t1.t(k1)) >> 1};
}

}  // namespace

void TurnEdge(ObjectRecord& object, int a, int b, Messages& messages) {
    EdgeTriangle found[2];
    int count = 0;
    const WalkResult walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE || object.faceHidden[place.index]) return true;
        const EdgeCorners corners = FindEdgeCorners(face, a, b);
        if (corners.found()) found[count++] = {face.words(), corners};
        // Stopping at the second match also keeps the index within found.
        return count < 2;
    });
    if (!ReportWalk(walk, messages)) return;
    if (count < 2) return;
    const EdgeCorners& c0 = found[0].corners;
    const EdgeCorners& c1 = found[1].corners;
    // Neighbours wound the same way run along their common edge in opposite directions; equal
    // directions mean that their windings disagree.
    if (c0.forward() == c1.forward()) {
        messages.ShowMessage(text::EDGE_CANNOT_BE_TURNED);
        return;
    }
    FaceView t0(found[0].words, TRIANGLE_LAYOUT), t1(found[1].words, TRIANGLE_LAYOUT);
    const Corner p = CornerOf(t0, c0.opposite()), q = CornerOf(t1, c1.opposite());
    // Triangles (a, b, p) and (b, a, q) become (p, q, b) and (q, p, a), which keep the winding.
    // The other branch is the same with a and b exchanged.
    if (c0.forward()) {
        const Corner sharedB = Shared(t0, c0.b, t1, c1.b), sharedA = Shared(t0, c0.a, t1, c1.a);
        Rewrite(t0, p, q, sharedB);
        Rewrite(t1, q, p, sharedA);
    } else {
        const Corner sharedA = Shared(t0, c0.a, t1, c1.a), sharedB = Shared(t0, c0.b, t1, c1.b);
        Rewrite(t0, p, q, sharedA);
        Rewrite(t1, q, p, sharedB);
    }
}

}  // namespace gv
