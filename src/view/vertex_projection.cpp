#include "view/vertex_projection.h"

#include <algorithm>

#include "render/projection.h"
#include "render/thread_count.h"
#include "render/thread_pool.h"
#include "view/face_shapes.h"

namespace gv {

namespace {

// Vertices a piece projects: a few microseconds of work, so that a maximal
// object makes pieces for every thread.
constexpr uint32_t VERTICES_PER_PIECE = 512;
// Vertices another thread must have to pay for its wake: about twice the
// time a sleeper takes to start.
constexpr int64_t VERTICES_PER_THREAD = 4096;

}  // namespace

void ProjectObjectVertices(ViewFrame& frame, const ObjectRecord& object, RenderContext& context, bool lit) {
    const uint32_t count = object.vertexCount;
    const uint32_t first = context.verticesInUse;
    const uint32_t taken = TakeVertices(context, count);
    const ViewTransform& view = frame.view;
    const auto projectPiece = [&](unsigned piece) {
        const uint32_t begin = piece * VERTICES_PER_PIECE;
        const uint32_t end = std::min(taken, begin + VERTICES_PER_PIECE);
        for (uint32_t i = begin; i < end; ++i) {
            const Vertex& vertex = object.vertices[i];
            const int c = lit ? LitChannel(VertexIntensity(view, vertex)) : 0;
            RenderVertex& v = context.vertices[first + i];
            ProjectVertexInto(context, ObjectPointToView(view, {vertex.x, vertex.y, vertex.z}), c, c, c, v);
            frame.projectedVertices[i] = &v;
        }
    };
    const unsigned pieces = (taken + VERTICES_PER_PIECE - 1) / VERTICES_PER_PIECE;
    if (context.threads != nullptr) {
        context.threads->Run(pieces, projectPiece, ThreadsForWork(taken, VERTICES_PER_THREAD, context.frameThreads));
    } else {
        for (unsigned piece = 0; piece < pieces; ++piece) projectPiece(piece);
    }
    std::fill(frame.projectedVertices.begin() + taken, frame.projectedVertices.begin() + count, nullptr);
    frame.projectedCount = count;
}

}  // namespace gv
