/*
 * Scrolls the texture window by shifting the visible rectangle of the texture, kept in Fixed16
 * texels, and derives the scroll bars from it. A request becomes a step measured against the last
 * computed bars; the step is cut to the texture's edges, both sides of the view move by it, and
 * the bars are computed anew before the redraw.
 */
#include "app/texture_scrolling.h"

#include "app/frame_drawing.h"

namespace gv {

int ScrollStep(ScrollRequest request, int thumb, int position, int maximum) {
    switch (request) {
        case ScrollRequest::LineBack: return -1;
        case ScrollRequest::LineForward: return 1;
        case ScrollRequest::PageBack: return -8;
        case ScrollRequest::PageForward: return 8;
        // A difference, since the caller adds the step to the present position: thumb 40 at
        // position 25 gives 15.
        case ScrollRequest::Thumb: return thumb - position;
        case ScrollRequest::Top: return -position;
        case ScrollRequest::Bottom: return maximum - position;
        case ScrollRequest::EndScroll: return 0;
    }
    return 0;
}

void UpdateScrollBars(Shell& shell) {
    Editor& editor = shell.editor;
    const TextureView& view = editor.textureView;
    // Widened before the shift, as 32768 texels in Fixed16 would already overflow 32 bits.
    const int64_t width = int64_t(editor.texture.width) << 16, height = int64_t(editor.texture.height) << 16;
    ScrollBarState bars;
    if (editor.settings.view.drawScrollBars) {
        // For a texture 256 high with the view from 16 to 144, the maximum is 256 - 144 + 16 = 128
        // and the position 16.
        bars.maxV = int((height - view.viewBottom + view.viewTop) >> 16);
        bars.posV = view.viewTop >> 16;
        bars.maxH = int((width - view.viewRight + view.viewLeft) >> 16);
        bars.posH = view.viewLeft >> 16;
    }
    editor.scrollBars = bars;
    shell.platform.SetScrollBars(bars);
}

void ScrollTexture(Shell& shell, ScrollAxis axis, ScrollRequest request, int thumb) {
    const ScrollBarState& bars = shell.editor.scrollBars;
    const bool horizontal = axis == ScrollAxis::Horizontal;
    const int step = ScrollStep(request, thumb, horizontal ? bars.posH : bars.posV,
                                horizontal ? bars.maxH : bars.maxV);
    // The step in Fixed16 texels, cut so that the view stays on the texture.
    TextureView& view = shell.editor.textureView;
    Fixed16& low = horizontal ? view.viewLeft : view.viewTop;
    Fixed16& high = horizontal ? view.viewRight : view.viewBottom;
    const int64_t size = int64_t(horizontal ? shell.editor.texture.width : shell.editor.texture.height) << 16;
    // With the view's high side at 252 of 256 texels, a page forward of 8 is cut to 4. Both sides
    // take the same move, so the view keeps its size.
    int64_t move = int64_t(step) << 16;
    if (low + move < 0) move = -int64_t(low);
    else if (high + move > size) move = size - high;
    low = Fixed16(low + move);
    high = Fixed16(high + move);
    UpdateScrollBars(shell);
    RedrawTextureWindowOnly(shell);
}

}  // namespace gv
