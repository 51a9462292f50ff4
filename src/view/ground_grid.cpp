/*
 * Projects a lattice of points on the world's y = 0 plane into an array, then joins neighbours by
 * lines in the 3D view, first along j, then along i. It reads the frame's view transform and
 * renderer, so both must be set up for this frame.
 */
#include "view/ground_grid.h"

#include "render/projection.h"

namespace gv {

namespace {

constexpr int HALF_LINES = 8;
// 17 points a side bound 16 cells: i - HALF_LINES runs from -8 to 8.
constexpr int SIDE = 2 * HALF_LINES + 1;
constexpr int32_t CELL = 256 * FIXED_ONE;

// A segment with either end off the screen positions is left out whole, not clipped.
void DrawSegment(Canvas& canvas, const RenderVertex& a, const RenderVertex& b) {
    if (HasScreenPosition(a) && HasScreenPosition(b)) DrawLine(canvas, a.sx, a.sy, b.sx, b.sy);
}

}  // namespace

void DrawGroundGrid(ViewFrame& frame, const FrameScene& scene) {
    const RenderContext* context = frame.canvas.targets.renderer.get();
    if (!context || !RendererReady(*context)) return;
    // Turned by the camera alone, not by the object's rotation.
    std::array<std::array<RenderVertex, SIDE>, SIDE> points;
    for (int i = 0; i < SIDE; ++i) {
        for (int j = 0; j < SIDE; ++j) {
            const Vec3Fix world{(i - HALF_LINES) * CELL, 0, (j - HALF_LINES) * CELL};
            ProjectPoint(*context, TurnedPointToView(frame.view, VecMulMat(world, frame.view.cameraInverse)),
                         points[i][j]);
        }
    }
    SetDrawTarget(frame.canvas, DRAW_TARGET_VIEW);
    SetDrawColour(frame.canvas, static_cast<int32_t>(scene.settings.colorGrid));
    for (int i = 0; i < SIDE; ++i) {
        for (int j = 0; j + 1 < SIDE; ++j) DrawSegment(frame.canvas, points[i][j], points[i][j + 1]);
    }
    for (int j = 0; j < SIDE; ++j) {
        for (int i = 0; i + 1 < SIDE; ++i) DrawSegment(frame.canvas, points[i][j], points[i + 1][j]);
    }
}

}  // namespace gv
