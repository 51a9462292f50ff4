#pragma once
#include "app/dialog_form.h"

namespace gv {

// The force slider of the link dialog after a movement: the dialog moves it
// once more (a line by 1, a page by 16) on top of the control's own step,
// then the position is clamped to lo..hi. `position` is where the control put
// the thumb, `carried` the position the notification carries (a drag's).
// At an end of the range a page step and the Home and End keys leave the
// thumb where the control put it.
int AdjustForceSlider(SliderAction action, int position, int lo, int hi, int carried);

}  // namespace gv
