// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <variant>

#include "calibration.h"

// The calibration of a picture taken at an angle: four picture positions
// whose X and Y values are both known define the plane projective map
// (homography) from picture positions to values. The map works in each
// axis's own space, linear or logarithmic, so that on a log axis equal
// distances on the paper stay equal factors.

// One reference point: where it lies in the picture (pixels, y downward) and
// the two values it stands for.
struct PerspectivePoint {
    double px = 0;
    double py = 0;
    double x = 0;
    double y = 0;
    friend bool operator==(const PerspectivePoint&, const PerspectivePoint&) = default;
};

// The map from picture positions to values. `h` is the 3 x 3 matrix, row by
// row, from the picture position (px, py, 1) to the axis-space position
// (u, v, w); `orientation` is the sign of w at the reference points: a
// position where w has the other sign lies beyond the picture's horizon.
struct PerspectiveMap {
    std::array<double, 9> h{};
    double orientation = 1;
    bool xLog = false;
    bool yLog = false;
};

// Why four points define no map.
enum class PerspectiveFailure {
    PointsOnOneLine,   // three picture positions lie on one line (within a pixel)
    ValuesOnOneLine,   // three value pairs lie on one line in axis space
    ValueNotPositive,  // a value of a logarithmic axis is not above 0
    ValueNotFinite,    // a value is infinite or not a number
    PointNotSet,       // a reference point has not been taken yet
};

// The map through `points`, computed in linear or logarithmic space per axis.
// Three picture positions count as on one line when one of them lies less
// than `pixelTolerance` from the line through the other two (two positions
// closer than that count too). Values on one line are judged relative to
// their spread, so that tiny and huge values are treated alike.
[[nodiscard]] std::variant<PerspectiveMap, PerspectiveFailure> perspectiveMap(
    const std::array<PerspectivePoint, 4>& points, bool xLog, bool yLog,
    double pixelTolerance = 1.0);

// The X and Y values at picture position (px, py). NaN for both at a position
// on or beyond the horizon (where the picture's plane does not reach).
struct PerspectiveValues {
    double x;
    double y;
};
[[nodiscard]] PerspectiveValues perspectiveValues(const PerspectiveMap& map, double px, double py);

// Whether three of `positions` lie within `tolerance` of one line.
[[nodiscard]] bool threeOnOneLine(const std::array<std::array<double, 2>, 4>& positions,
                                  double tolerance);

// The perspective calibration as the user sets it: four reference points
// (0..3) and two check points (4, 5), each a picture position once it is
// set, and whether the map replaces the two-point axes.
inline constexpr int kPerspectiveReferencePoints = 4;
inline constexpr int kPerspectivePoints = 6;
struct PerspectiveCalibration {
    std::array<PerspectivePoint, kPerspectivePoints> points{};
    std::array<bool, kPerspectivePoints> set{};
    bool use = false;
    friend bool operator==(const PerspectiveCalibration&, const PerspectiveCalibration&) = default;
};

// The map of `calibration` in the axes' spaces (log where the settings' log
// flag is exactly 1); a failure also while a reference point is not set
// (PointNotSet).
[[nodiscard]] std::variant<PerspectiveMap, PerspectiveFailure> calibrationMap(
    const PerspectiveCalibration& calibration, const AxisSettings& settings);

// Whether all four reference points are set.
[[nodiscard]] bool referencePointsSet(const PerspectiveCalibration& calibration);

// The X and Y values of picture position (px, py): through `map` when it is
// given (the perspective is in use), else through the two-point axes.
[[nodiscard]] PerspectiveValues positionValues(const PerspectiveMap* map,
                                               const AxisSettings& settings,
                                               const ReferencePoints& points, double px, double py);
