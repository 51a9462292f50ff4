#include "app/texture_scrolling.h"

namespace gv {

int ScrollStep(ScrollRequest request, int thumb, int position, int maximum) {
    switch (request) {
        case ScrollRequest::LineBack: return -1;
        case ScrollRequest::LineForward: return 1;
        case ScrollRequest::PageBack: return -8;
        case ScrollRequest::PageForward: return 8;
        case ScrollRequest::Thumb: return thumb - position;
        case ScrollRequest::Top: return -position;
        case ScrollRequest::Bottom: return maximum - position;
        case ScrollRequest::EndScroll: return 0;
    }
    return 0;
}

void UpdateScrollBars(Shell& shell) {
    Editor& editor = shell.editor;
    const bool shown = editor.settings.view.drawScrollBars != 0 && shell.hooks.scrollBarsFromView;
    editor.scrollBars = shown ? shell.hooks.scrollBarsFromView(editor) : ScrollBarState{};
    shell.platform.SetScrollBars(editor.scrollBars);
}

void ScrollTexture(Shell& shell, ScrollAxis axis, ScrollRequest request, int thumb) {
    const ScrollBarState& bars = shell.editor.scrollBars;
    const bool horizontal = axis == ScrollAxis::Horizontal;
    const int step = ScrollStep(request, thumb, horizontal ? bars.posH : bars.posV,
                                horizontal ? bars.maxH : bars.maxV);
    if (shell.hooks.scrollTexture) shell.hooks.scrollTexture(shell, axis, step);
    UpdateScrollBars(shell);
}

}  // namespace gv
