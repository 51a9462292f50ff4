// The object's vertices projected in pieces on the frame's threads are the
// records one ProjectVertex after another would make.
#include <gtest/gtest.h>

#include <random>

#include "render/projection.h"
#include "view/face_shapes.h"
#include "view/vertex_projection.h"
#include "view_fixture.h"

namespace gv {
namespace {

using test::F;

void AddScatteredVertices(ObjectRecord& object, int count) {
    std::mt19937 random(11);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < count; ++i)
        AppendVertex(object, Vertex{between(-400, 400) * F, between(-300, 300) * F, between(-350, 350) * F,
                                    between(-F, F), between(-F, F), F / 2});
}

void ExpectSameRecord(const RenderVertex& got, const RenderVertex& want, uint32_t i) {
    EXPECT_EQ(got.x, want.x) << i;
    EXPECT_EQ(got.y, want.y) << i;
    EXPECT_EQ(got.z, want.z) << i;
    EXPECT_EQ(got.w, want.w) << i;
    if (HasScreenPosition(want)) {  // else the screen position is left as it was
        EXPECT_EQ(got.sx, want.sx) << i;
        EXPECT_EQ(got.sy, want.sy) << i;
    }
    EXPECT_EQ(got.sz, want.sz) << i;
    EXPECT_EQ(got.clipCode, want.clipCode) << i;
    EXPECT_EQ(got.r, want.r) << i;
    EXPECT_EQ(got.g, want.g) << i;
    EXPECT_EQ(got.b, want.b) << i;
}

// Enough vertices for several pieces and a part-filled last one, lit and
// black, into a pool that has room for only some of them.
TEST(VertexProjection, PiecesOnThreadsMakeTheRecordsOfOneProjectionAfterAnother) {
    for (const bool lit : {true, false}) {
        for (const uint32_t room : {5000u, 1300u, 0u}) {  // never the whole pool: record 0 stays free
            test::ViewWorld w;
            AddScatteredVertices(*w.object, 1700);
            RenderContext& context = *w.frame->canvas.targets.renderer;
            ASSERT_TRUE(SetRenderBands(context, w.frame->canvas.targets.threads.get(), 8, 4));
            BeginFrame(context, w.camera.cameraAov);
            w.frame->view = DeriveViewTransform(w.camera);
            context.verticesInUse = context.vertexCapacity - std::min(room, context.vertexCapacity);
            const uint32_t first = context.verticesInUse;
            ProjectObjectVertices(*w.frame, *w.object, context, lit);

            const uint32_t projected = std::min(room, w.object->vertexCount);
            EXPECT_EQ(context.verticesInUse, first + projected);
            EXPECT_EQ(w.frame->projectedCount, w.object->vertexCount);
            for (uint32_t i = 0; i < w.object->vertexCount; ++i) {
                const RenderVertex* got = w.frame->projectedVertices[i];
                if (i >= projected) {
                    EXPECT_EQ(got, nullptr) << i;
                    continue;
                }
                ASSERT_EQ(got, &context.vertices[first + i]) << i;
                const Vertex& vertex = w.object->vertices[i];
                const int c = lit ? LitChannel(VertexIntensity(w.frame->view, vertex)) : 0;
                // Into the first record, which none of the frame's takes.
                const uint32_t inUse = context.verticesInUse;
                context.verticesInUse = 0;
                const RenderVertex* want =
                    ProjectVertex(context, ObjectPointToView(w.frame->view, {vertex.x, vertex.y, vertex.z}), c, c, c);
                context.verticesInUse = inUse;
                ASSERT_NE(want, nullptr);
                ExpectSameRecord(*got, *want, i);
            }
        }
    }
}

}  // namespace
}  // namespace gv
