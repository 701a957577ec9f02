// SPDX-License-Identifier: MIT
#include "perspective.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "transform.h"

namespace {

using Positions = std::array<std::array<double, 2>, 4>;
using Matrix = std::array<double, 9>;

// The distance of c from the line through a and b; the distance from a when
// a and b coincide.
double distanceFromLine(const std::array<double, 2>& a, const std::array<double, 2>& b,
                        const std::array<double, 2>& c) {
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return std::hypot(c[0] - a[0], c[1] - a[1]);
    }
    return std::abs(dx * (c[1] - a[1]) - dy * (c[0] - a[0])) / length;
}

// A similarity that moves the positions' centroid to the origin and their
// mean distance from it to sqrt(2): the linear system below is then well
// conditioned whether the positions are pixels or values of 1e-12 or 1e12.
Matrix normalizing(const Positions& positions) {
    double cx = 0;
    double cy = 0;
    for (const auto& p : positions) {
        cx += p[0] / 4;
        cy += p[1] / 4;
    }
    double spread = 0;
    for (const auto& p : positions) {
        spread += std::hypot(p[0] - cx, p[1] - cy) / 4;
    }
    const double s = spread > 0 ? std::sqrt(2.0) / spread : 1;
    return {s, 0, -s * cx, 0, s, -s * cy, 0, 0, 1};
}

std::array<double, 2> applied(const Matrix& m, const std::array<double, 2>& p) {
    const double w = m[6] * p[0] + m[7] * p[1] + m[8];
    return {(m[0] * p[0] + m[1] * p[1] + m[2]) / w, (m[3] * p[0] + m[4] * p[1] + m[5]) / w};
}

Matrix product(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3; ++j) {
                c[r * 3 + j] += a[r * 3 + k] * b[k * 3 + j];
            }
        }
    }
    return c;
}

// The inverse of a normalizing similarity.
Matrix inverseSimilarity(const Matrix& m) {
    const double s = m[0];
    return {1 / s, 0, -m[2] / s, 0, 1 / s, -m[5] / s, 0, 0, 1};
}

// The homography with h[8] = 1 that takes each `from` to its `to`, by
// Gaussian elimination with partial pivoting on the 8 x 8 system; nullopt
// when the system is singular.
std::optional<Matrix> solved(const Positions& from, const Positions& to) {
    std::array<std::array<double, 9>, 8> a{};
    for (int i = 0; i < 4; ++i) {
        const double x = from[i][0];
        const double y = from[i][1];
        const double u = to[i][0];
        const double v = to[i][1];
        a[2 * i] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        a[2 * i + 1] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 8; ++row) {
            if (std::abs(a[row][col]) > std::abs(a[pivot][col])) {
                pivot = row;
            }
        }
        // The normalized entries are of order 1: a pivot this small means
        // the points allow no single map.
        if (std::abs(a[pivot][col]) < 1e-12) {
            return std::nullopt;
        }
        std::swap(a[col], a[pivot]);
        for (int row = 0; row < 8; ++row) {
            if (row == col) {
                continue;
            }
            const double f = a[row][col] / a[col][col];
            for (int k = col; k < 9; ++k) {
                a[row][k] -= f * a[col][k];
            }
        }
    }
    Matrix h{};
    for (int i = 0; i < 8; ++i) {
        h[i] = a[i][8] / a[i][i];
    }
    h[8] = 1;
    return h;
}

}  // namespace

bool threeOnOneLine(const Positions& positions, double tolerance) {
    for (int skip = 0; skip < 4; ++skip) {
        std::array<std::array<double, 2>, 3> t{};
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            if (i != skip) {
                t[n++] = positions[i];
            }
        }
        // The triangle's smallest height is the one over its longest side.
        for (int c = 0; c < 3; ++c) {
            if (distanceFromLine(t[(c + 1) % 3], t[(c + 2) % 3], t[c]) < tolerance) {
                return true;
            }
        }
    }
    return false;
}

std::variant<PerspectiveMap, PerspectiveFailure> perspectiveMap(
    const std::array<PerspectivePoint, 4>& points, bool xLog, bool yLog, double pixelTolerance) {
    Positions picture{};
    Positions values{};
    for (int i = 0; i < 4; ++i) {
        const PerspectivePoint& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return PerspectiveFailure::ValueNotFinite;
        }
        if ((xLog && !(p.x > 0)) || (yLog && !(p.y > 0))) {
            return PerspectiveFailure::ValueNotPositive;
        }
        picture[i] = {p.px, p.py};
        values[i] = {xLog ? std::log(p.x) : p.x, yLog ? std::log(p.y) : p.y};
    }
    if (threeOnOneLine(picture, pixelTolerance)) {
        return PerspectiveFailure::PointsOnOneLine;
    }
    const Matrix fromPicture = normalizing(picture);
    const Matrix fromValues = normalizing(values);
    Positions normalPicture{};
    Positions normalValues{};
    for (int i = 0; i < 4; ++i) {
        normalPicture[i] = applied(fromPicture, picture[i]);
        normalValues[i] = applied(fromValues, values[i]);
    }
    // Normalized values have a mean distance of sqrt(2) from their centre;
    // three of them this close to one line leave the map undefined or so
    // steep that no reading would mean anything.
    if (threeOnOneLine(normalValues, 1e-9)) {
        return PerspectiveFailure::ValuesOnOneLine;
    }
    const std::optional<Matrix> normal = solved(normalPicture, normalValues);
    if (!normal) {
        return PerspectiveFailure::ValuesOnOneLine;
    }
    PerspectiveMap map;
    map.h = product(inverseSimilarity(fromValues), product(*normal, fromPicture));
    map.xLog = xLog;
    map.yLog = yLog;
    double cx = 0;
    double cy = 0;
    for (const auto& p : picture) {
        cx += p[0] / 4;
        cy += p[1] / 4;
    }
    const Matrix& h = map.h;
    map.orientation = (h[6] * cx + h[7] * cy + h[8]) < 0 ? -1 : 1;
    return map;
}

PerspectiveValues perspectiveValues(const PerspectiveMap& map, double px, double py) {
    const Matrix& h = map.h;
    const double w = h[6] * px + h[7] * py + h[8];
    if (!(w * map.orientation > 0)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const double u = (h[0] * px + h[1] * py + h[2]) / w;
    const double v = (h[3] * px + h[4] * py + h[5]) / w;
    return {map.xLog ? std::exp(u) : u, map.yLog ? std::exp(v) : v};
}

bool referencePointsSet(const PerspectiveCalibration& calibration) {
    for (int i = 0; i < kPerspectiveReferencePoints; ++i) {
        if (!calibration.set[i]) {
            return false;
        }
    }
    return true;
}

std::variant<PerspectiveMap, PerspectiveFailure> calibrationMap(
    const PerspectiveCalibration& calibration, const AxisSettings& settings) {
    if (!referencePointsSet(calibration)) {
        return PerspectiveFailure::PointNotSet;
    }
    return perspectiveMap({calibration.points[0], calibration.points[1], calibration.points[2],
                           calibration.points[3]},
                          settings.XLogFlag == 1, settings.YLogFlag == 1);
}

PerspectiveValues positionValues(const PerspectiveMap* map, const AxisSettings& settings,
                                 const ReferencePoints& points, double px, double py) {
    if (map != nullptr) {
        return perspectiveValues(*map, px, py);
    }
    return {axisValue(settings, points, Axis::X, px, py),
            axisValue(settings, points, Axis::Y, px, py)};
}
