/*
 * Works out where the force slider's thumb ends up after an action, from its arguments alone.
 */
#include "app/dialogs/link_slider.h"

#include <algorithm>

namespace gv {

int AdjustForceSlider(SliderAction action, int position, int lo, int hi, int carried) {
    constexpr int LINE = 1, PAGE = 16;
    int p = position;
    switch (action) {
        case SliderAction::LINE_UP: p -= LINE; break;
        case SliderAction::LINE_DOWN: p += LINE; break;
        // The test skips the extra step at the end itself; overshoot is left to the clamp, so 10
        // with lo 0 becomes -6, then 0.
        case SliderAction::PAGE_UP:
            if (p > lo) p -= PAGE;
            break;
        case SliderAction::PAGE_DOWN:
            if (p < hi) p += PAGE;
            break;
        case SliderAction::THUMB: p = carried; break;
        case SliderAction::TOP:
        case SliderAction::BOTTOM:
        case SliderAction::END_TRACK:
        case SliderAction::NONE: break;
    }
    return std::clamp(p, lo, hi);
}

}  // namespace gv
