// SPDX-License-Identifier: MIT
#include "axis_direction.h"

#include <cmath>
#include <numbers>

bool axisRunsBackwards(const ReferencePoints& points, Axis axis) {
    const int first = axis == Axis::X ? 1 : 3;
    const int second = first + 1;
    if (points.axisPointX[first] == 0 || points.axisPointX[second] == 0) {
        return false;
    }
    const double dx = points.axisPointX[second] - points.axisPointX[first];
    const double dy = points.axisPointY[second] - points.axisPointY[first];
    // Along the axis's upright direction and across it; y grows downward,
    // so an upright Y axis runs from larger y to smaller.
    const double along = axis == Axis::X ? dx : -dy;
    const double across = axis == Axis::X ? dy : dx;
    const double limit = std::tan(kUprightDegrees * std::numbers::pi / 180);
    return along < 0 && std::abs(across) <= -along * limit;
}
