// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <variant>

#include "calibration.h"
#include "perspective.h"
#include "picture_view.h"

// The calibrations the tests of what is drawn from one build their cases from.

inline ReferencePoints referencePoints(ViewPoint x1, ViewPoint x2, ViewPoint y3, ViewPoint y4) {
    ReferencePoints p;
    p.axisPointX[1] = x1.x, p.axisPointY[1] = x1.y;
    p.axisPointX[2] = x2.x, p.axisPointY[2] = x2.y;
    p.axisPointX[3] = y3.x, p.axisPointY[3] = y3.y;
    p.axisPointX[4] = y4.x, p.axisPointY[4] = y4.y;
    return p;
}

// The axes' values and log flags, with a pattern for each.
inline AxisSettings axes(double x0, double x1, double y0, double y1, bool xLog, bool yLog) {
    return {x0, x1, y0, y1, 3, 8, xLog ? 1.0 : 0.0, yLog ? 1.0 : 0.0};
}

// A plot photographed at an angle: X 0 to 10, Y 1 to 1000.
inline PerspectiveMap photographed(bool yLog) {
    const std::array<PerspectivePoint, 4> points{
        {{102, 488, 0, 1}, {690, 530, 10, 1}, {650, 61, 10, 1000}, {130, 95, 0, 1000}}};
    return std::get<PerspectiveMap>(perspectiveMap(points, false, yLog));
}
