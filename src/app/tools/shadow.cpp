#include <cmath>

#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"

namespace gv {

namespace {

constexpr double GRIP_TEXELS = 4;  // how near a corner the pointer must be, per axis

}  // namespace

// The first shadow corner (stored as fractions of 256 texels) within reach of
// the pointer follows it; the others stay.
void TextureShadowTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    if (!LeftHeld(editor.input)) return;
    const double fx = in.pointer.fx, fy = in.pointer.fy;
    for (ShadowSt& corner : editor.object.shadow.shadowSt) {
        if (std::abs(std::trunc(fx - double(corner.s) * 256)) >= GRIP_TEXELS ||
            std::abs(std::trunc(fy - double(corner.t) * 256)) >= GRIP_TEXELS)
            continue;
        corner = {float(fx / 256), float(fy / 256)};
        editor.redrawPending = true;
        return;
    }
}

}  // namespace gv
