// SPDX-License-Identifier: MIT
#include "calibration_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "number_format.h"

namespace {

using Vector = std::array<double, 3>;

constexpr int kMostLines = 10;
constexpr int kFewestLogLines = 4;
// Decades are enumerated one by one only below this many.
constexpr double kMostDecades = 400;

double dot(const Vector& a, ViewPoint p) {
    return a[0] * p.x + a[1] * p.y + a[2];
}

// The two-point axis through points `a` and `b` with values `start` and `end`.
GridAxisMap twoPointAxis(ViewPoint a, ViewPoint b, double start, double end, bool log) {
    GridAxisMap axis;
    axis.log = log;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    const bool set = a.x != 0 && b.x != 0;
    const bool valued = std::isfinite(start) && std::isfinite(end) && start != end &&
                        (!log || (start > 0 && end > 0));
    if (!set || !(d2 > 0) || !std::isfinite(d2) || !valued) {
        return axis;
    }
    // t = (dx px + dy py - (dx ax + dy ay)) / d2, and s = s0 + t * span.
    const double s0 = log ? std::log(start) : start;
    const double span = log ? std::log(end / start) : end - start;
    const double k = span / d2;
    axis.row = {dx * k, dy * k, s0 - (dx * a.x + dy * a.y) * k};
    axis.defined = true;
    return axis;
}

// The convex polygon of `rect` on the picture's side of the horizon.
std::vector<ViewPoint> visiblePolygon(const GridMap& map, const GridRect& rect) {
    const std::vector<ViewPoint> corners{{rect.left, rect.top},
                                         {rect.right, rect.top},
                                         {rect.right, rect.bottom},
                                         {rect.left, rect.bottom}};
    double largest = 0;
    for (const ViewPoint& c : corners) {
        largest = std::max(largest, dot(map.w, c) * map.orientation);
    }
    // Close to the horizon the values run off to infinity: a margin keeps
    // the range that chooses the step finite.
    const double margin = largest * 1e-3;
    std::vector<ViewPoint> polygon;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const ViewPoint a = corners[i];
        const ViewPoint b = corners[(i + 1) % corners.size()];
        const double fa = dot(map.w, a) * map.orientation - margin;
        const double fb = dot(map.w, b) * map.orientation - margin;
        if (fa >= 0) {
            polygon.push_back(a);
        }
        if ((fa >= 0) != (fb >= 0)) {
            const double t = fa / (fa - fb);
            polygon.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return polygon;
}

// The decimal m * 10^e as the double nearest to it.
double decimal(double m, int e) {
    return e >= 0 ? m * std::pow(10.0, e) : m / std::pow(10.0, -e);
}

// Round values m * 10^e for m in `multiples` (ascending, within one
// decade) between `low` and `high`, at most `limit` + 1 of them.
std::vector<double> decadeValues(double low, double high, const std::vector<int>& multiples,
                                 int decadeStep, int limit) {
    std::vector<double> values;
    const int first = int(std::floor(std::log10(low))) - 1;
    const int last = int(std::ceil(std::log10(high))) + 1;
    for (int e = first - (((first % decadeStep) + decadeStep) % decadeStep); e <= last;
         e += decadeStep) {
        for (const int m : multiples) {
            const double v = decimal(m, e);
            if (v >= low && v <= high) {
                values.push_back(v);
                if (int(values.size()) > limit) {
                    return values;
                }
            }
        }
    }
    return values;
}

// Steps of 1, 2 or 5 times a power of ten: the finest with at most
// kMostLines values between `low` and `high`.
std::vector<double> linearValues(double low, double high) {
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span)) {
        return {};
    }
    for (int e = int(std::floor(std::log10(span / kMostLines))) - 1;; ++e) {
        for (const int m : {1, 2, 5}) {
            const double step = decimal(m, e);
            const double from = std::ceil(low / step);
            const double to = std::floor(high / step);
            if (to - from + 1 > kMostLines) {
                continue;
            }
            std::vector<double> values;
            for (double j = from; j <= to; ++j) {
                // j * m * 10^e rounded once, so that 0.3 is the double of "0.3".
                values.push_back(decimal(j * m, e));
            }
            return values;
        }
    }
}

std::vector<double> logValues(double low, double high) {
    if (!(low > 0) || !std::isfinite(high) || !(high > low)) {
        return {};
    }
    const double decades = std::log10(high) - std::log10(low);
    if (decades < kMostDecades) {
        const std::vector<double> fine = decadeValues(low, high, {1, 2, 5}, 1, kMostLines);
        if (int(fine.size()) < kFewestLogLines) {
            return linearValues(low, high);
        }
        if (int(fine.size()) <= kMostLines) {
            return fine;
        }
    }
    for (int step = 1;; step *= 10) {
        for (const int m : {1, 2, 5}) {
            if (decades / (m * step) + 1 > kMostLines + 1) {
                continue;
            }
            std::vector<double> values = decadeValues(low, high, {1}, m * step, kMostLines);
            if (int(values.size()) <= kMostLines) {
                return values;
            }
        }
    }
}

// The segment of the line a . p = 0 inside the convex `polygon`, if any.
bool clipped(const Vector& a, const std::vector<ViewPoint>& polygon, ViewPoint& from,
             ViewPoint& to) {
    int found = 0;
    for (std::size_t i = 0; i < polygon.size() && found < 2; ++i) {
        const ViewPoint p = polygon[i];
        const ViewPoint q = polygon[(i + 1) % polygon.size()];
        const double fp = dot(a, p);
        const double fq = dot(a, q);
        if ((fp < 0) == (fq < 0) || fp == fq) {
            continue;
        }
        const double t = fp / (fp - fq);
        (found == 0 ? from : to) = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        ++found;
    }
    return found == 2;
}

void addAxisLines(const GridMap& map, const GridAxisMap& axis, Axis which,
                  const std::vector<ViewPoint>& polygon, const std::string& pattern,
                  std::vector<CalibrationLine>& lines) {
    if (!axis.defined || polygon.size() < 3) {
        return;
    }
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // A linear fraction takes its extremes over a convex region at its corners.
    for (const ViewPoint& p : polygon) {
        const double s = dot(axis.row, p) / dot(map.w, p);
        low = std::min(low, s);
        high = std::max(high, s);
    }
    const std::vector<double> values =
        axis.log ? logValues(std::exp(low), std::exp(high)) : linearValues(low, high);
    for (const double v : values) {
        const double s = axis.log ? std::log(v) : v;
        const Vector line{axis.row[0] - s * map.w[0], axis.row[1] - s * map.w[1],
                          axis.row[2] - s * map.w[2]};
        CalibrationLine g{which, v, {}, {}, formatNumber(v, pattern)};
        if (!clipped(line, polygon, g.from, g.to)) {
            continue;
        }
        const bool steep = std::abs(g.to.y - g.from.y) > std::abs(g.to.x - g.from.x);
        if (steep ? g.to.y > g.from.y : g.to.x < g.from.x) {
            std::swap(g.from, g.to);
        }
        lines.push_back(std::move(g));
    }
}

}  // namespace

GridMap gridMap(const PerspectiveMap* map, const AxisSettings& settings,
                const ReferencePoints& points) {
    GridMap grid;
    if (map != nullptr) {
        const auto& h = map->h;
        grid.x = {{h[0], h[1], h[2]}, map->xLog, true};
        grid.y = {{h[3], h[4], h[5]}, map->yLog, true};
        grid.w = {h[6], h[7], h[8]};
        grid.orientation = map->orientation;
        return grid;
    }
    const auto& px = points.axisPointX;
    const auto& py = points.axisPointY;
    grid.x = twoPointAxis({px[1], py[1]}, {px[2], py[2]}, settings.XaxisMin, settings.XaxisMax,
                          settings.XLogFlag == 1);
    grid.y = twoPointAxis({px[3], py[3]}, {px[4], py[4]}, settings.YaxisMin, settings.YaxisMax,
                          settings.YLogFlag == 1);
    return grid;
}

std::vector<CalibrationLine> calibrationGrid(const GridMap& map, const GridRect& visible,
                                             const std::string& xPattern,
                                             const std::string& yPattern) {
    std::vector<CalibrationLine> lines;
    const std::vector<ViewPoint> polygon = visiblePolygon(map, visible);
    addAxisLines(map, map.x, Axis::X, polygon, xPattern, lines);
    addAxisLines(map, map.y, Axis::Y, polygon, yPattern, lines);
    return lines;
}
