// SPDX-License-Identifier: MIT
#pragma once

#include "calibration.h"

// Whether an axis's two reference points were pressed the wrong way round
// for an upright figure: the X axis's first point right of its second, or
// the Y axis's first (its smaller value, normally lower on the screen) above
// its second. Told only for an axis that runs within kUprightDegrees of its
// upright direction (horizontal for X, vertical for Y), since on a picture
// turned further "right" and "above" no longer say which way the figure's
// axis runs; an axis with a point unset (x of 0) or both points on one
// place is never reversed. A reversed axis can be meant, so this only tells.
inline constexpr double kUprightDegrees = 30;

[[nodiscard]] bool axisRunsBackwards(const ReferencePoints& points, Axis axis);
