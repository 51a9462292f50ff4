/*
 * Moves, rotates and scales the selected texture points. Each tool supplies only the arithmetic
 * for one point, and ChangeSelectedSts walks the faces, applies it and stores the clamped result.
 * Nudging is a move by a fixed step.
 */
#include "edit/texture_point_tools.h"

#include <algorithm>
#include <cmath>


namespace gv {

namespace {

constexpr int NUDGE_STEP = 8;

// Cuts the fraction, then limits to 0..16383: -20 becomes 0 and 20000 becomes 16383. Points pushed
// against a limit lose their spacing, and moving back does not restore it.
int32_t Clamp(double value) { return static_cast<int32_t>(std::clamp(std::trunc(value), 0.0, 16383.0)); }

// Replaces every selected point by change(s, t).
template <class Change>
void ChangeSelectedSts(ObjectRecord& object, Messages& messages, Change change) {
    const WalkResult walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        for (int k = 0; k < face.stCount(); ++k) {
            if (!object.stSelected[place.firstPoint + k]) continue;
            double s = face.s(k), t = face.t(k);
            change(s, t);
            face.s(k) = Clamp(s);
            face.t(k) = Clamp(t);
        }
    });
    ReportWalk(walk, messages);
}

}  // namespace

void MoveSts(ObjectRecord& object, float ds, float dt, Messages& messages) {
    // Fractions of the move are dropped toward zero: 7.9 moves by 7 and -7.9 by -7.
    const double moveS = std::trunc(double(ds)), moveT = std::trunc(double(dt));
    ChangeSelectedSts(object, messages, [&](double& s, double& t) {
        s += moveS;
        t += moveT;
    });
}

void RotateSts(ObjectRecord& object, double cs, double ct, double angle, Messages& messages) {
    if (angle == 0) return;
    const double c = std::cos(angle), n = std::sin(angle);
    ChangeSelectedSts(object, messages, [&](double& s, double& t) {
        // The offsets from the points' unsigned values, as the tool always took them.
        const double ds = double(uint32_t(int32_t(s))) - cs, dt = double(uint32_t(int32_t(t))) - ct;
        // A quarter turn (c = 0, n = 1) takes the offset (10, 0) to (0, -10).
        s = std::trunc(ds * c + dt * n) + cs;
        t = std::trunc(dt * c - ds * n) + ct;
    });
}

void ScaleSts(ObjectRecord& object, double cs, double ct, double fs, double ft, Messages& messages) {
    // Factors this close to zero would collapse the points onto the centre. Negative factors pass
    // and mirror them.
    if (std::fabs(fs) <= 0.01 || std::fabs(ft) <= 0.01 || (fs == 1 && ft == 1)) return;
    ChangeSelectedSts(object, messages, [&](double& s, double& t) {
        // With cs = 40 and fs = 0.5, s = 100 becomes 30 + 40 = 70.
        s = std::trunc((s - cs) * fs) + cs;
        t = std::trunc((t - ct) * ft) + ct;
    });
}

bool NudgeSts(ObjectRecord& object, bool left, bool right, bool up, bool down, Messages& messages) {
    // Opposite directions cancel to 0 and move nothing, yet the function still returns true
    // because a direction was given.
    const int ds = (right - left) * NUDGE_STEP, dt = (down - up) * NUDGE_STEP;
    if (ds != 0 || dt != 0) MoveSts(object, float(ds), float(dt), messages);
    return left || right || up || down;
}

}  // namespace gv
