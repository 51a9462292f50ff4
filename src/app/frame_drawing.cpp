/*
 * Connects the shell to the frame composition: it gathers the scene, sees that both render targets
 * exist and supplies the callback that shows a finished target in its window. Both drawing
 * functions call EnsureTargets first, so that there are pixels to draw into.
 */
#include "app/frame_drawing.h"

#include "app/shell.h"
#include "view/frame_composition.h"

namespace gv {

namespace {

// While the drop test is open the views show its copies in their pose.
FrameScene SceneOf(const Shell& shell) {
    const Editor& editor = shell.editor;
    const DropPreview* preview = shell.dropPreview.get();
    return {preview ? *preview->object : editor.object,
            editor.texture,
            editor.textureView,
            preview ? *preview->vehicle : editor.vehicle,
            editor.camera,
            editor.settings.view,
            editor.selectionRect,
            editor.zoomAnchor,
            &editor.highlight};
}

// The callback holds the shell by reference and looks up the thread pool when it is called, so the
// shell must outlive it.
PresentTarget PresentThrough(Shell& shell) {
    return [&shell](int window, const RenderTarget& target) {
        shell.platform.Present(window, target.pixels.data(), target.width, target.height,
                               shell.frame->canvas.targets.threads.get());
    };
}

// Targets are made when first needed, at the sizes the windows have.
void EnsureTargets(Shell& shell) {
    const Settings& settings = shell.editor.settings;
    const auto& targets = shell.frame->canvas.targets.targets;
    const auto device = [&](int logical) { return DevicePixels(logical, shell.editor.pixelRatio); };
    // Empty pixels mark a target that has not been made yet. An existing one is left alone here,
    // so a later change of size has to go through ResizeViewTarget.
    if (targets[DRAW_TARGET_VIEW].pixels.empty())
        ResizeViewTarget(shell, DRAW_TARGET_VIEW, device(settings.mainClientWidth) & ~3,
                         device(settings.mainClientHeight));
    if (targets[DRAW_TARGET_TEXTURE].pixels.empty())
        ResizeViewTarget(shell, DRAW_TARGET_TEXTURE, device(settings.texClientWidth),
                         device(settings.texClientHeight));
}

}  // namespace

void ResizeViewTarget(Shell& shell, int window, int width, int height) {
    ResizeFrameTarget(*shell.frame, window, width, height);
}

void DrawBothViews(Shell& shell) {
    EnsureTargets(shell);
    ComposeFrame(*shell.frame, SceneOf(shell), shell.messages, PresentThrough(shell));
    // Logged once the frame has been composed; redrawing the texture window alone adds no entry.
    shell.frameLog.Record();
}

void RedrawTextureWindowOnly(Shell& shell) {
    EnsureTargets(shell);
    RedrawTextureWindow(*shell.frame, SceneOf(shell), shell.messages, PresentThrough(shell));
}

}  // namespace gv
