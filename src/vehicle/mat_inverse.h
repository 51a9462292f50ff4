#pragma once
#include "model/vec_math.h"

namespace gv {

// The inverse by cofactors, the determinant by the rule of Sarrus; each
// intermediate in double, stored as float. False (out untouched) when the
// matrix has no inverse: a zero determinant or a result that is not finite.
bool MatInverse(const Mat3& m, Mat3& out);

}  // namespace gv
