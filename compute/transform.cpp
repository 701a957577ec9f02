// SPDX-License-Identifier: MIT
#include "transform.h"

#include <cmath>
#include <limits>

#include "validation.h"

// A picture position becomes an axis value in two steps. The position is
// projected at right angles onto the line through the axis's two reference
// points; the foot's place along that line, 0 at the start point and 1 at the
// end point, is the parameter t. The value is then interpolated between the
// start value `min` and the end value `max`:
//   linear:      min + (max - min) * t
//   logarithmic: exp(ln(min) + t * ln(max / min))   (geometric interpolation)
// Each expression is evaluated exactly in the order written, so a calibration
// gives the same bits on every run and every machine.

double axisParameter(double ax, double ay, double bx, double by, double px, double py) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double along = dx * (px - ax) + dy * (py - ay);
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return along / lengthSquared;
}

double axisValue(const AxisSettings& settings, const ReferencePoints& points, Axis axis, double px,
                 double py) {
    const bool isX = axis == Axis::X;
    const int start = isX ? 1 : 3;
    const int end = start + 1;
    const double min = isX ? settings.XaxisMin : settings.YaxisMin;
    const double max = isX ? settings.XaxisMax : settings.YaxisMax;
    const bool logarithmic = (isX ? settings.XLogFlag : settings.YLogFlag) == 1;

    const double t = axisParameter(points.axisPointX[start], points.axisPointY[start],
                                   points.axisPointX[end], points.axisPointY[end], px, py);
    if (!logarithmic) {
        return min + (max - min) * t;
    }
    if (!isLogRangeValid(min, max)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::exp(std::log(min) + t * std::log(max / min));
}

double sampleXValue(const AxisSettings& settings, const ReferencePoints& points,
                    const SamplePixels& samples, int series, int point) {
    return axisValue(settings, points, Axis::X, samples[point][2 * series],
                     samples[point][2 * series + 1]);
}

double sampleYValue(const AxisSettings& settings, const ReferencePoints& points,
                    const SamplePixels& samples, int series, int point) {
    return axisValue(settings, points, Axis::Y, samples[point][2 * series],
                     samples[point][2 * series + 1]);
}
