// SPDX-License-Identifier: MIT
#pragma once

#include "calibration.h"

// Parameter of (px, py) on the line from A = (ax, ay) to B = (bx, by):
// 0 at the foot of A, 1 at the foot of B, unclamped, computed as
// (dx * (px - ax) + dy * (py - ay)) / (dx * dx + dy * dy) in that order.
// Coinciding points (dx * dx + dy * dy == 0) give NaN.
[[nodiscard]] double axisParameter(double ax, double ay, double bx, double by, double px,
                                   double py);

// Value of the picture position (px, py) on the X axis (reference points 1, 2,
// XaxisMin, XaxisMax, XLogFlag) or the Y axis (points 3, 4, Y...).
// A log flag of exactly 1 makes the axis logarithmic, any other value linear.
// Linear: min + (max - min) * t; logarithmic: exp(ln(min) + t * ln(max / min)).
// NaN when the axis's reference points coincide, or when a logarithmic axis
// has a value that is not above 0; formatNumber shows NaN as "".
[[nodiscard]] double axisValue(const AxisSettings& settings, const ReferencePoints& points,
                               Axis axis, double px, double py);

// X and Y value of sample `point` (1..count) of `series` (0..6). The caller
// passes only samples that exist.
[[nodiscard]] double sampleXValue(const AxisSettings& settings, const ReferencePoints& points,
                                  const SamplePixels& samples, int series, int point);
[[nodiscard]] double sampleYValue(const AxisSettings& settings, const ReferencePoints& points,
                                  const SamplePixels& samples, int series, int point);
