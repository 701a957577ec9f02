// SPDX-License-Identifier: MIT
// Curve tracing, measured on rendered figures against the plotter's own
// path of the curve.
#include "curve_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "figure_file.h"

namespace {

constexpr Rgb kBlue{0x1f, 0x4f, 0xbf};
constexpr Rgb kGrey{0x80, 0x80, 0x80};

// The default area of a figure whose reference points are its frame's corners.
ExtractionArea areaOf(const FigureFile& figure) {
    const std::vector<ViewPoint>& a = figure.points("area");
    return {{{a[0].x - 3, a[0].y - 3, a[1].x + 3, a[1].y + 3}}, {}};
}

CurveTraceRequest requestFor(const FigureFile& figure, Rgb colour) {
    CurveTraceRequest request;
    request.colour = colour;
    request.area = areaOf(figure);
    request.grid = findGridLines(figure.view(), request.area.bounds());
    return request;
}

struct Measures {
    double rms = 0;
    double covered = 0;       // share of the true curve's length within 1.5 px of the traced path
    double far = 0;           // share of points farther than 1 px from the true curve
    double worstSpacing = 0;  // the largest relative miss of the spacing between points
};

Measures measure(const std::vector<ViewPoint>& points, const std::vector<ViewPoint>& truth,
                 double spacing) {
    Measures m;
    double sum = 0;
    int far = 0;
    for (const ViewPoint p : points) {
        const double d = distanceToPolyline(p, truth);
        sum += d * d;
        far += d > 1;
    }
    m.rms = points.empty() ? INFINITY : std::sqrt(sum / double(points.size()));
    m.far = points.empty() ? 1 : double(far) / double(points.size());
    double length = 0, covered = 0;
    for (std::size_t i = 1; i < truth.size(); ++i) {
        const double piece = std::hypot(truth[i].x - truth[i - 1].x, truth[i].y - truth[i - 1].y);
        length += piece;
        covered += distanceToPolyline(truth[i], points) <= 1.5 ? piece : 0;
    }
    m.covered = length > 0 ? covered / length : 0;
    // Every gap but the last (to the curve's end) is the spacing along the path.
    for (std::size_t i = 2; i < points.size(); ++i) {
        const double step =
            std::hypot(points[i - 1].x - points[i - 2].x, points[i - 1].y - points[i - 2].y);
        m.worstSpacing = std::max(m.worstSpacing, std::abs(step - spacing) / spacing);
    }
    return m;
}

TEST(CurveTrace, FollowsTheWholeCurveFromOnePress) {
    struct Row {
        const char* figure;
        Rgb colour;
        double maxRms, minCovered, maxFar;
        bool closed;
        // The largest relative miss of the spacing: chords of arcs `spacing`
        // long, more where a bridge cuts across a bend.
        double maxSpacingMiss = 0.05;
    };
    const Row rows[] = {
        // Anti-aliased, 1 to 3 px, on a light grid; the ends are the data's,
        // inside the caps.
        {"curve_w1", kBlue, 0.10, 0.99, 0.01, false},
        {"curve_w2", kBlue, 0.10, 0.99, 0.01, false},
        {"curve_w3", kBlue, 0.10, 0.99, 0.01, false},
        // Through a curve of another colour and a straight line of its own
        // colour that cross it at one place, and past a legend.
        {"crossings", kBlue, 0.10, 0.99, 0.01, false},
        // A straight line of its own colour crossing it at 35 degrees, where
        // the two lie side by side for a while.
        {"shallow_crossing", kBlue, 0.10, 0.99, 0.01, false},
        // A closed loop: once round, from the press back to it.
        {"ellipse", kBlue, 0.10, 0.99, 0.01, true},
        // A hysteresis loop, whose branches run into one line before each
        // tip: round both tips and back to the press. The chord across a
        // tip is as short as the branches lie apart there.
        {"hysteresis", kBlue, 0.10, 0.99, 0.01, true, 0.95},
        // A grey curve on a grid of the same grey, which it runs along and
        // crosses at shallow angles: seen through the grid lines.
        {"grey_grid", kGrey, 0.10, 0.99, 0.01, false},
        // Dashes, bridged where the curve bends.
        {"dashed", kBlue, 0.10, 0.99, 0.01, false},
        // A scan: 150 dpi, turned by 2 degrees, blurred, with noise.
        {"curve_scan", kBlue, 0.25, 0.95, 0.01, false},
        // JPEG at quality 60: its blocks take colour from the line and ring
        // beside it, sharpest at the peaks.
        {"curve_w2_jpeg60", kBlue, 0.25, 0.95, 0.01, false},
        // The crossings at quality 60, where a 1.5 px line's pixels keep
        // their darkness but lose much of their blue.
        {"crossings_jpeg60", kBlue, 0.25, 0.95, 0.01, false},
        // Dots 2 px long, 3 px apart: each gap bridged, at the bends too.
        {"dotted", kBlue, 0.10, 0.99, 0.01, false, 0.10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.figure);
        const FigureFile figure = loadFigure(row.figure);
        const CurveTraceRequest request = requestFor(figure, row.colour);
        const CurveTrace trace = traceCurve(figure.view(), figure.points("seed").front(), request);
        EXPECT_EQ(trace.outcome, CurveTrace::Outcome::Traced);
        EXPECT_EQ(trace.closed, row.closed);
        const Measures m = measure(trace.points, figure.points("curve"), request.spacing);
        EXPECT_LE(m.rms, row.maxRms);
        EXPECT_GE(m.covered, row.minCovered);
        EXPECT_LE(m.far, row.maxFar);
        EXPECT_LE(m.worstSpacing, row.maxSpacingMiss);
        for (const ViewPoint p : trace.points) {
            ASSERT_TRUE(request.area.contains(p)) << p.x << " " << p.y;
        }
        std::printf("%-16s %4zu points, RMS %.3f px, covered %.1f %%, far %.1f %%%s\n", row.figure,
                    trace.points.size(), m.rms, 100 * m.covered, 100 * m.far,
                    trace.closed ? ", closed" : "");
    }
}

TEST(CurveTrace, NothingToFollowOrCancelled) {
    const FigureFile figure = loadFigure("curve_w2");
    const CurveTraceRequest request = requestFor(figure, kBlue);
    const ViewPoint seed = figure.points("seed").front();
    // Blank paper inside the frame, and the curve's colour nowhere near.
    const ViewPoint blank{(figure.points("area")[0].x + 40), figure.points("area")[0].y + 40};
    EXPECT_EQ(traceCurve(figure.view(), blank, request).outcome, CurveTrace::Outcome::NotFound);
    CurveTraceRequest red = request;
    red.colour = {214, 39, 40};
    EXPECT_EQ(traceCurve(figure.view(), seed, red).outcome, CurveTrace::Outcome::NotFound);
    // A seed outside the area.
    CurveTraceRequest elsewhere = request;
    elsewhere.area = {{{0, 0, 20, 20}}, {}};
    EXPECT_EQ(traceCurve(figure.view(), seed, elsewhere).outcome, CurveTrace::Outcome::NotFound);
    const CurveTrace cancelled = traceCurve(figure.view(), seed, request, [] { return true; });
    EXPECT_EQ(cancelled.outcome, CurveTrace::Outcome::Cancelled);
    EXPECT_TRUE(cancelled.points.empty());
}

// An exclude area cuts the curve: the trace stops at its edge.
TEST(CurveTrace, StopsAtTheAreasEdge) {
    const FigureFile figure = loadFigure("curve_w2");
    CurveTraceRequest request = requestFor(figure, kBlue);
    const ViewPoint seed = figure.points("seed").front();
    request.area.excludes.push_back({seed.x + 50, -1, seed.x + 60, 1e4});
    const CurveTrace trace = traceCurve(figure.view(), seed, request);
    ASSERT_EQ(trace.outcome, CurveTrace::Outcome::Traced);
    for (const ViewPoint p : trace.points) {
        EXPECT_LT(p.x, seed.x + 50);
    }
    EXPECT_GT(trace.points.back().x, seed.x + 45);
}

}  // namespace
