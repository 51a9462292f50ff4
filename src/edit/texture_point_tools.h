#pragma once
#include "model/messages.h"
#include "model/object.h"

// The texture-window tools that move the selected texture points. Results
// are clamped to 0..16383 texture-point units.
namespace gv {

// Every selected point moves by the truncated offsets.
void MoveSts(ObjectRecord& object, float ds, float dt, Messages& messages);

// Turns every selected point about (cs, ct) by the angle (radians); an angle
// of exactly 0 changes nothing.
void RotateSts(ObjectRecord& object, double cs, double ct, double angle, Messages& messages);

// Scales every selected point about (cs, ct); nothing when a factor is within
// 0.01 of zero or both are exactly 1.
void ScaleSts(ObjectRecord& object, double cs, double ct, double fs, double ft, Messages& messages);

// The Ctrl+arrow nudge: 8 units per arrow held, left and up negative. True
// when any arrow was held (the views must be redrawn).
bool NudgeSts(ObjectRecord& object, bool left, bool right, bool up, bool down, Messages& messages);

}  // namespace gv
