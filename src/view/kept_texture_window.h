#pragma once
#include <cstdint>
#include <vector>

#include "render/render_target.h"
#include "view/camera.h"

namespace gv {

struct FrameScene;

// The texture window as a frame last drew it (texture, dirt triangles, UV
// layout; before the rubber band and the zoom anchor) with a copy of all it
// was drawn from. It does not depend on the camera, so a frame that would
// draw it from the same inputs leaves it as it is, or copies it back over
// what was drawn on it since.
struct KeptTextureWindow {
    std::vector<uint8_t> inputs;   // of the kept pixels
    std::vector<uint8_t> pending;  // of the frame being drawn
    std::vector<uint32_t> pixels;
    bool valid = false;
    // The target holds more than the kept pixels: a rubber band or the zoom
    // anchor was drawn over them.
    bool overdrawn = false;
    uint64_t draws = 0;  // frames that drew the window rather than copy it
};

// Gathers into kept.pending what the texture window of the scene shows, at
// the scales, into the target. True when that equals what the kept pixels
// were drawn from.
bool TextureWindowUnchanged(KeptTextureWindow& kept, const FrameScene& scene, const TextureWindowScales& scales,
                            const RenderTarget& target);

// Keeps the target's pixels as drawn from kept.pending.
void KeepTextureWindow(KeptTextureWindow& kept, const RenderTarget& target);

// Copies the kept pixels into the target (of the kept size).
void RestoreTextureWindow(const KeptTextureWindow& kept, RenderTarget& target);

}  // namespace gv
