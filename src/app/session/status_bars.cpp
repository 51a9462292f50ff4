/*
 * Builds the status texts of the main and the texture window and hands them to the platform. The
 * main text counts what the object and vehicle hold; the texture text names the texel under the
 * mouse, found through the same view settings and scales the frame carries. ShowStatus sets both
 * on each call.
 */
#include "app/session/status_bars.h"

#include <algorithm>
#include <cstdio>

#include "app/commands/check_marks.h"
#include "app/shell.h"
#include "texture/texture_view_transform.h"
#include "view/view_frame.h"

namespace gv {

namespace {

constexpr int32_t TEXTURE_SPAN = 16384;  // texture points across the whole texture

// Only exactly 1 takes the singular, so zero gives "0 vertices".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string MainStatusText(const Editor& editor) {
    const ObjectRecord& object = editor.object;
    // Clamped so that the count below never runs past MAX_VERTICES flags.
    const uint32_t vertices = std::min<uint32_t>(object.vertexCount, MAX_VERTICES);
    const auto selected = std::count_if(object.vertexSelected.begin(), object.vertexSelected.begin() + vertices,
                                        [](uint8_t flag) { return flag != 0; });
    // The face numbers are read from the object's stats, not counted here, so they are as current
    // as the last update of those stats.
    std::string text = Counted(int(vertices), "vertex", "vertices") + " (" + std::to_string(selected) +
                       " selected), " + Counted(object.stats.faceCount, "face", "faces") + " (" +
                       std::to_string(object.stats.selectedFaceCount) + " selected) | " +
                       Counted(editor.vehicle.atomCount, "atom", "atoms") + ", " +
                       Counted(editor.vehicle.linkCount, "link", "links");
    const std::string mode = ModeMenuText(editor);
    return mode.empty() ? text : text + " | " + mode;
}

std::string TextureStatusText(const Editor& editor, const ViewFrame& frame, int x, int y) {
    const TextureImage& texture = editor.texture;
    if (!TextureViewShown(frame)) return {};
    const TextureViewTransform transform = MakeTextureViewTransform(
        editor.textureView, texture, frame.scales.pixelsPerUnitX, frame.scales.pixelsPerUnitY);
    const TexturePoint point = WindowToTexturePoint(transform, x, y);
    // Points outside the texture give an empty text; this check also keeps the texel lookup below
    // within its table.
    if (point.s < 0 || point.t < 0 || point.s >= TEXTURE_SPAN || point.t >= TEXTURE_SPAN) return {};
    // Scales points to texels, rounding down: at a width of 256, s = 8192 gives 128 and the last
    // point, 16383, gives 255.
    const int tx = int(int64_t(point.s) * texture.width / TEXTURE_SPAN);
    const int ty = int(int64_t(point.t) * texture.height / TEXTURE_SPAN);
    const uint8_t index = texture.texels[size_t(ty) * size_t(texture.width) + size_t(tx)];
    // The palette holds three bytes for each index.
    const uint8_t* rgb = &texture.palette[size_t(index) * 3];
    char text[64];
    std::snprintf(text, sizeof text, "Texel %d, %d: index %d #%02X%02X%02X", tx, ty, index, rgb[0], rgb[1], rgb[2]);
    return text;
}

void ShowStatus(Shell& shell) {
    const Editor& editor = shell.editor;
    shell.platform.SetStatusText(MAIN_WINDOW, MainStatusText(editor));
    const InputState& input = editor.input;
    const bool inTexture = input.mouseWindow == TEXTURE_WINDOW;
    // With the mouse elsewhere the text is set to empty, which clears the last texel shown.
    shell.platform.SetStatusText(TEXTURE_WINDOW,
                                 inTexture ? TextureStatusText(editor, *shell.frame, input.mouseX, input.mouseY) : "");
}

}  // namespace gv
