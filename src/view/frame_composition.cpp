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

// True when it was drawn in the texture window.
bool DrawRubberBand(Canvas& canvas, const FrameScene& scene) {
    const SelectionRect& r = scene.selectionRect;
    if (r.kind != RECT_VIEW && r.kind != RECT_TEXTURE) return false;
    SetDrawTarget(canvas, r.kind == RECT_VIEW ? DRAW_TARGET_VIEW : DRAW_TARGET_TEXTURE);
    DrawLine(canvas, r.x0, r.y0, r.x1, r.y0);
    DrawLine(canvas, r.x0, r.y0, r.x0, r.y1);
    DrawLine(canvas, r.x0, r.y1, r.x1, r.y1);
    DrawLine(canvas, r.x1, r.y0, r.x1, r.y1);
    return r.kind == RECT_TEXTURE;
}

bool DrawAnchorCross(ViewFrame& frame, const FrameScene& scene) {
    if (!scene.zoomAnchor.shown || !TextureViewShown(frame)) return false;
    const WindowPoint c = TexturePointToWindow(FrameTextureTransform(frame, scene), scene.zoomAnchor.x,
                                               scene.zoomAnchor.y);
    SetDrawTarget(frame.canvas, DRAW_TARGET_TEXTURE);
    DrawLine(frame.canvas, c.x - 5, c.y, c.x + 5, c.y);
    DrawLine(frame.canvas, c.x, c.y - 5, c.x, c.y + 5);
    return true;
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

// The texture window is left as it is when the frame would draw it as the
// last one did (its kept pixels put back only over a rubber band or anchor).
// The two windows share no pixels, so otherwise, in a frame of several
// threads, it is drawn by a worker while this thread draws the 3D view; its
// overlays are kept and then drawn in bands on the frame's threads as well.
// For that time the texture target moves into a canvas of its own, with its
// own colour and line step. textureNew tells whether its pixels changed.
bool DrawBothWindows(ViewFrame& frame, const FrameScene& scene, Messages& messages, bool& textureNew) {
    RenderTargets& targets = frame.canvas.targets;
    RenderTarget& textureTarget = targets.targets[DRAW_TARGET_TEXTURE];
    if (TextureWindowUnchanged(frame.keptTexture, scene, frame.scales, textureTarget)) {
        // Only what was drawn over the kept pixels needs them back.
        textureNew = frame.keptTexture.overdrawn;
        if (textureNew) RestoreTextureWindow(frame.keptTexture, textureTarget);
        return DrawViewWindow(frame, scene, messages);
    }
    textureNew = true;
    Canvas texture;
    std::swap(texture.targets.targets[DRAW_TARGET_TEXTURE], textureTarget);
    KeepStrokes(texture, DRAW_TARGET_TEXTURE, frame.overlayStrokes[DRAW_TARGET_TEXTURE], OverlayBands(frame.canvas));
    bool textureDrawn = true;
    const std::function<void()> drawTexture = [&] { textureDrawn = DrawTextureWindow(texture, frame.scales, scene); };
    // A frame drawn on one thread draws it first: waking a worker for it
    // would cost such a frame more than it saves.
    ThreadPool* beside = OverlayBands(frame.canvas) > 1 ? targets.threads.get() : nullptr;
    if (beside) {
        beside->Post(drawTexture);
    } else {
        drawTexture();
    }
    const bool viewDrawn = DrawViewWindow(frame, scene, messages);
    if (beside) beside->WaitPosted();
    DrawOverlays(texture, targets.renderer.get(), DRAW_TARGET_TEXTURE);
    std::swap(texture.targets.targets[DRAW_TARGET_TEXTURE], textureTarget);
    frame.keptTexture.valid = false;
    if (viewDrawn && textureDrawn) KeepTextureWindow(frame.keptTexture, textureTarget);
    if (!viewDrawn) return false;
    if (!textureDrawn) messages.FatalError(text::UNHANDLED_FACE_TYPE);
    return textureDrawn;
}

// The texture window first: showing a window may wait until the screen has
// taken the last picture shown, and the texture window's is the smaller.
void Present(const ViewFrame& frame, const PresentTarget& present, bool textureToo) {
    if (!present) return;
    if (textureToo) present(DRAW_TARGET_TEXTURE, frame.canvas.targets.targets[DRAW_TARGET_TEXTURE]);
    present(DRAW_TARGET_VIEW, frame.canvas.targets.targets[DRAW_TARGET_VIEW]);
}

}  // namespace

bool ComposeFrame(ViewFrame& frame, const FrameScene& scene, Messages& messages, const PresentTarget& present) {
    ComputeScales(frame, scene);
    bool textureNew = true;
    if (!DrawBothWindows(frame, scene, messages, textureNew)) return false;
    SetDrawColour(frame.canvas, static_cast<int32_t>(scene.settings.colorRect));
    const bool banded = DrawRubberBand(frame.canvas, scene);
    const bool anchored = DrawAnchorCross(frame, scene);
    frame.keptTexture.overdrawn = banded || anchored;
    Present(frame, present, textureNew || frame.keptTexture.overdrawn);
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

}  // namespace gv
