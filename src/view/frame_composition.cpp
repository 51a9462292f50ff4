#include "view/frame_composition.h"

#include <functional>
#include <utility>

#include "model/message_texts.h"
#include "render/end_frame.h"
#include "texture/texture_blit.h"
#include "view/binding_overlay.h"
#include "view/ground_grid.h"
#include "view/scene_drawing.h"
#include "view/uv_layout.h"
#include "view/vehicle_overlay.h"
#include "view/wire_overlay.h"

namespace gv {

namespace {

void ComputeScales(ViewFrame& frame, const FrameScene& scene) {
    const TextureView& v = scene.textureView;
    const RenderTarget& window = frame.canvas.targets.targets[DRAW_TARGET_TEXTURE];
    frame.scales = ComputeTextureWindowScales(v.viewLeft, v.viewTop, v.viewRight, v.viewBottom, scene.texture.width,
                                              scene.texture.height, window.width, window.height);
}

void BlitTexture(Canvas& canvas, const FrameScene& scene) {
    const TextureView& v = scene.textureView;
    DrawTexture(canvas.targets.targets[DRAW_TARGET_TEXTURE], scene.texture, v.viewLeft, v.viewTop, v.viewRight,
                v.viewBottom, scene.settings.colorBackground);
}

void DrawRubberBand(Canvas& canvas, const FrameScene& scene) {
    const SelectionRect& r = scene.selectionRect;
    if (r.kind != RECT_VIEW && r.kind != RECT_TEXTURE) return;
    SetDrawTarget(canvas, r.kind == RECT_VIEW ? DRAW_TARGET_VIEW : DRAW_TARGET_TEXTURE);
    DrawLine(canvas, r.x0, r.y0, r.x1, r.y0);
    DrawLine(canvas, r.x0, r.y0, r.x0, r.y1);
    DrawLine(canvas, r.x0, r.y1, r.x1, r.y1);
    DrawLine(canvas, r.x1, r.y0, r.x1, r.y1);
}

void DrawAnchorCross(ViewFrame& frame, const FrameScene& scene) {
    if (!scene.zoomAnchor.shown || !TextureViewShown(frame)) return;
    const WindowPoint c = TexturePointToWindow(FrameTextureTransform(frame, scene), scene.zoomAnchor.x,
                                               scene.zoomAnchor.y);
    SetDrawTarget(frame.canvas, DRAW_TARGET_TEXTURE);
    DrawLine(frame.canvas, c.x - 5, c.y, c.x + 5, c.y);
    DrawLine(frame.canvas, c.x, c.y - 5, c.x, c.y + 5);
}

bool DrawScene(ViewFrame& frame, const FrameScene& scene, Messages& messages) {
    RenderContext* context = frame.canvas.targets.renderer.get();
    const bool rendering = context && RendererReady(*context);
    if (rendering) BeginFrame(*context, scene.camera.cameraAov);
    frame.view = DeriveViewTransform(scene.camera);
    if (!rendering) {
        frame.projectedCount = 0;
        return true;
    }
    if (!DrawFilledFaces(frame, scene, messages)) return false;
    EndFrame(*context, scene.settings.colorBackground);
    return true;
}

// The texture window's part of a frame, in its fixed order: the texture,
// the vehicle's dirt triangles, the UV layout. False on a broken face stream.
bool DrawTextureWindow(Canvas& canvas, const TextureWindowScales& scales, const FrameScene& scene) {
    BlitTexture(canvas, scene);
    DrawDirtTriangles(canvas, scales, scene);
    return DrawUvLayout(canvas, scales, scene);
}

// The bands the overlays of a frame are drawn in on its threads: as many as
// the 3D view's, none when it is drawn in one.
unsigned OverlayBands(const Canvas& canvas) {
    const RenderContext* renderer = canvas.targets.renderer.get();
    return renderer != nullptr && renderer->threads != nullptr ? static_cast<unsigned>(renderer->bands.size()) : 0;
}

void DrawOverlays(Canvas& canvas, const RenderContext* renderer, int which) {
    if (renderer != nullptr && renderer->threads != nullptr)
        DrawKeptStrokes(canvas, which, *renderer->threads, renderer->frameThreads);
}

// The 3D view's part: the scene, the vehicle, the wire overlay and the grid.
// The overlays are kept as strokes and drawn band by band on the frame's
// threads, each band's in the order they came.
bool DrawViewWindow(ViewFrame& frame, const FrameScene& scene, Messages& messages) {
    if (!DrawScene(frame, scene, messages)) return false;
    KeepStrokes(frame.canvas, DRAW_TARGET_VIEW, frame.overlayStrokes[DRAW_TARGET_VIEW], OverlayBands(frame.canvas));
    DrawVehicleOverlay(frame, scene);
    const bool wired = DrawWireOverlay(frame, scene, messages);
    if (wired && scene.settings.drawGrid) DrawGroundGrid(frame, scene);
    if (wired && scene.settings.drawBindings) DrawBindingOverlay(frame, scene);
    if (wired) DrawHighlightOverlay(frame, scene);
    DrawOverlays(frame.canvas, frame.canvas.targets.renderer.get(), DRAW_TARGET_VIEW);
    return wired;
}

// The texture window is copied when the frame would draw it as the last one
// did. The two windows share no pixels, so otherwise it is drawn by a worker
// of the pool while this thread draws the 3D view; its overlays are kept and
// then drawn in bands on the frame's threads as well. For that time the
// texture target moves into a canvas of its own, with its own colour and line
// step.
bool DrawBothWindows(ViewFrame& frame, const FrameScene& scene, Messages& messages) {
    RenderTargets& targets = frame.canvas.targets;
    RenderTarget& textureTarget = targets.targets[DRAW_TARGET_TEXTURE];
    if (TextureWindowUnchanged(frame.keptTexture, scene, frame.scales, textureTarget)) {
        RestoreTextureWindow(frame.keptTexture, textureTarget);
        return DrawViewWindow(frame, scene, messages);
    }
    Canvas texture;
    std::swap(texture.targets.targets[DRAW_TARGET_TEXTURE], textureTarget);
    KeepStrokes(texture, DRAW_TARGET_TEXTURE, frame.overlayStrokes[DRAW_TARGET_TEXTURE], OverlayBands(frame.canvas));
    bool textureDrawn = true;
    const std::function<void()> drawTexture = [&] { textureDrawn = DrawTextureWindow(texture, frame.scales, scene); };
    if (targets.threads) {
        targets.threads->Post(drawTexture);
    } else {
        drawTexture();
    }
    const bool viewDrawn = DrawViewWindow(frame, scene, messages);
    if (targets.threads) targets.threads->WaitPosted();
    DrawOverlays(texture, targets.renderer.get(), DRAW_TARGET_TEXTURE);
    std::swap(texture.targets.targets[DRAW_TARGET_TEXTURE], textureTarget);
    frame.keptTexture.valid = false;
    if (viewDrawn && textureDrawn) KeepTextureWindow(frame.keptTexture, textureTarget);
    if (!viewDrawn) return false;
    if (!textureDrawn) messages.FatalError(text::UNHANDLED_FACE_TYPE);
    return textureDrawn;
}

}  // namespace

bool ComposeFrame(ViewFrame& frame, const FrameScene& scene, Messages& messages, const PresentTarget& present) {
    ComputeScales(frame, scene);
    if (!DrawBothWindows(frame, scene, messages)) return false;
    SetDrawColour(frame.canvas, static_cast<int32_t>(scene.settings.colorRect));
    DrawRubberBand(frame.canvas, scene);
    DrawAnchorCross(frame, scene);
    Present(frame, present);
    return true;
}

bool RedrawTextureWindow(ViewFrame& frame, const FrameScene& scene, Messages& messages,
                         const PresentTarget& present) {
    frame.keptTexture.valid = false;  // drawn without the dirt triangles
    BlitTexture(frame.canvas, scene);
    if (!DrawUvLayout(frame.canvas, frame.scales, scene)) {
        messages.FatalError(text::UNHANDLED_FACE_TYPE);
        return false;
    }
    if (present) present(DRAW_TARGET_TEXTURE, frame.canvas.targets.targets[DRAW_TARGET_TEXTURE]);
    return true;
}

void Present(const ViewFrame& frame, const PresentTarget& present) {
    if (!present) return;
    present(DRAW_TARGET_VIEW, frame.canvas.targets.targets[DRAW_TARGET_VIEW]);
    present(DRAW_TARGET_TEXTURE, frame.canvas.targets.targets[DRAW_TARGET_TEXTURE]);
}

}  // namespace gv
