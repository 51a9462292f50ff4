#pragma once
#include <functional>

#include "model/messages.h"
#include "render/render_target.h"
#include "view/view_frame.h"

namespace gv {

// Shows a target in its window (DRAW_TARGET_VIEW the main window,
// DRAW_TARGET_TEXTURE the texture window). The pixels stay valid until the
// next frame or resize.
using PresentTarget = std::function<void(int window, const RenderTarget& target)>;

// Redraws both views: scales; then the 3D view (BeginFrame, view transform,
// filled faces, EndFrame, vehicle overlay, wire overlay, ground grid when
// drawGrid) while a worker of the pool draws the texture window (texture,
// dirt triangles, UV layout; left as the last frame drew it when nothing it
// shows changed, see KeptTextureWindow); then rubber band and zoom anchor.
// Presents the 3D view, and the texture window when its pixels changed.
// False after a fatal "Unhandled face type!": the frame is then abandoned and
// nothing is presented.
bool ComposeFrame(ViewFrame& frame, const FrameScene& scene, Messages& messages, const PresentTarget& present);

// Redraws the texture window alone, with the scales of the last frame (the
// texture window's scroll bars): texture, UV layout, present.
bool RedrawTextureWindow(ViewFrame& frame, const FrameScene& scene, Messages& messages,
                         const PresentTarget& present);

}  // namespace gv
