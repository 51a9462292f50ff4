#include "app/frame_drawing.h"

#include "app/shell.h"
#include "view/frame_composition.h"

namespace gv {

namespace {

FrameScene SceneOf(const Editor& editor) {
    return {editor.object,        editor.texture,     editor.textureView,
            editor.vehicle,       editor.camera,      editor.settings.view,
            editor.selectionRect, editor.zoomAnchor,      &editor.highlight};
}

PresentTarget PresentThrough(Platform& platform) {
    return [&platform](int window, const RenderTarget& target) {
        platform.Present(window, target.pixels.data(), target.width, target.height);
    };
}

// Targets are made when first needed, at the sizes the windows have.
void EnsureTargets(Shell& shell) {
    const Settings& settings = shell.editor.settings;
    const auto& targets = shell.frame->canvas.targets.targets;
    if (targets[DRAW_TARGET_VIEW].pixels.empty())
        ResizeViewTarget(shell, DRAW_TARGET_VIEW, settings.mainClientWidth, settings.mainClientHeight);
    if (targets[DRAW_TARGET_TEXTURE].pixels.empty())
        ResizeViewTarget(shell, DRAW_TARGET_TEXTURE, settings.texClientWidth, settings.texClientHeight);
}

}  // namespace

void ResizeViewTarget(Shell& shell, int window, int width, int height) {
    ResizeFrameTarget(*shell.frame, window, width, height);
}

void DrawBothViews(Shell& shell) {
    EnsureTargets(shell);
    ComposeFrame(*shell.frame, SceneOf(shell.editor), shell.messages, PresentThrough(shell.platform));
}

void RedrawTextureWindowOnly(Shell& shell) {
    EnsureTargets(shell);
    RedrawTextureWindow(*shell.frame, SceneOf(shell.editor), shell.messages, PresentThrough(shell.platform));
}

}  // namespace gv
