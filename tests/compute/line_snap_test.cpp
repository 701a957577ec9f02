// SPDX-License-Identifier: MIT
// Snapping to lines and crossings, measured on rendered figures against the
// plotter's own positions of the lines.
#include "line_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figure_file.h"

namespace {

// Reach in pixels passed to the snaps in these tests. The presses are placed about it: offsets of
// up to 5 px from a line and 8 px from a crossing lie inside it, a press 13 px off a line lies
// outside.
constexpr double kReach = 10;

// Presses that did not snap are counted apart from the distances, so they cannot distort the RMS
// and get a limit of their own.
struct Errors {
    std::vector<double> errors;
    int unsnapped = 0;
    [[nodiscard]] double rms() const {
        double sum = 0;
        for (const double e : errors) {
            sum += e * e;
        }
        // With no snaps the result is infinite, so a figure where nothing snapped fails its RMS
        // limit.
        return errors.empty() ? INFINITY : std::sqrt(sum / double(errors.size()));
    }
};

// Whether p lies within `margin` of one of the figure's grid lines.
bool nearGrid(const FigureFile& figure, ViewPoint p, double margin) {
    for (const auto& [label, line] : figure.truth) {
        // Searching back from position 0 can match only at the start, so this tests for the prefix
        // "grid".
        if (label.rfind("grid", 0) == 0 && distanceToPolyline(p, line) < margin) {
            return true;
        }
    }
    return false;
}

// The polyline with a point at least every half pixel.
std::vector<ViewPoint> densified(const std::vector<ViewPoint>& polyline) {
    std::vector<ViewPoint> dense;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const ViewPoint a = polyline[i], b = polyline[i + 1];
        // Two steps per pixel of length: a segment of 5 px gets 10. The minimum of 1 keeps the
        // start point of a segment shorter than half a pixel.
        const int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) * 2));
        // Stops short of the segment's end, which the next segment adds as its own start; the last
        // point of all is added after the loops.
        for (int k = 0; k < steps; ++k) {
            dense.push_back({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
        }
    }
    if (!polyline.empty()) {
        dense.push_back(polyline.back());
    }
    return dense;
}

// Walks along the true line, presses to one side of it at intervals, and checks two things
// separately: how far the snap lands from the line, and how far it slid along it.
TEST(LineSnap, PressBesideALineLandsOnItsCentreLineAcrossIt) {
    struct Row {
        const char* figure;
        const char* line;
        double maxRms;
    };
    const Row rows[] = {
        {"curve_w1", "curve", 0.10},        {"curve_w2", "curve", 0.10},
        {"curve_w3", "curve", 0.10},        {"ticks", "line", 0.10},
        {"curve_w2_jpeg60", "curve", 0.25}, {"ticks_jpeg60", "line", 0.25},
        {"curve_scan", "curve", 0.25},      {"ticks_scan", "line", 0.25},
    };
    const double offsets[] = {-4, -2.5, -1, 0, 0.6, 1.7, 3.2, 5};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.figure);
        const FigureFile figure = loadFigure(row.figure);
        const std::vector<ViewPoint> truth = densified(figure.points(row.line));
        Errors measured;
        double arc = 0, maxAlong = 0;
        int press = 0;
        // The end points are left out because the tangent is taken from the neighbours on both
        // sides.
        for (std::size_t i = 1; i + 1 < truth.size(); ++i) {
            arc += std::hypot(truth[i].x - truth[i - 1].x, truth[i].y - truth[i - 1].y);
            if (arc < 9) {
                continue;
            }
            arc = 0;
            const double tx = truth[i + 1].x - truth[i - 1].x, ty = truth[i + 1].y - truth[i - 1].y;
            const double length = std::hypot(tx, ty);
            // The normal is the tangent turned a quarter: for tangent (1, 0) it is (0, 1), so an
            // offset of -4 presses at y - 4.
            const ViewPoint tangent{tx / length, ty / length}, normal{-tangent.y, tangent.x};
            // The count goes up for skipped presses too; the ninth press starts the offsets again
            // at -4.
            const double offset = offsets[press++ % std::size(offsets)];
            const ViewPoint at{truth[i].x + offset * normal.x, truth[i].y + offset * normal.y};
            // A grid line within 14 px could compete with the curve for the snap, so such a press
            // counts neither as an error nor as unsnapped.
            if (nearGrid(figure, at, kReach + 4)) {
                continue;
            }
            const LineSnap snap = snapToLine(figure.view(), at, kReach);
            if (snap.outcome != LineSnap::Outcome::Snapped) {
                ++measured.unsnapped;
                continue;
            }
            measured.errors.push_back(distanceToPolyline(snap.at, truth));
            // The move projected on the tangent: with tangent (1, 0), a snap from (10, 14) to
            // (10.2, 10) slid 0.2 px along.
            maxAlong = std::max(maxAlong, std::abs((snap.at.x - at.x) * tangent.x +
                                                   (snap.at.y - at.y) * tangent.y));
        }
        EXPECT_GE(measured.errors.size(), 20u);
        // Integer division: 120 snaps allow 2 unsnapped presses, fewer than 50 allow none.
        EXPECT_LE(measured.unsnapped, int(measured.errors.size()) / 50) << "of " << press;
        EXPECT_LE(measured.rms(), row.maxRms);
        EXPECT_LE(maxAlong, 0.5);
        std::printf("%-16s snaps %zu, unsnapped %d, RMS %.3f px, most along %.3f px\n", row.figure,
                    measured.errors.size(), measured.unsnapped, measured.rms(), maxAlong);
    }
}

// Unlike the line test, the error here is the full distance to the true crossing, so a slip along
// either line counts.
TEST(LineSnap, PressNearACrossingLandsWhereTheCentreLinesMeet) {
    struct Row {
        const char* figure;
        double maxRms;
    };
    const Row rows[] = {{"ticks", 0.20}, {"ticks_jpeg60", 0.20}, {"ticks_scan", 0.20}};
    // Presses all round each crossing, up to 8 px from it.
    const ViewPoint offsets[] = {{0, 0}, {3, -4}, {-5, 2}, {6, 5}, {-2, -7}, {1.5, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.figure);
        const FigureFile figure = loadFigure(row.figure);
        Errors measured;
        for (const ViewPoint crossing : figure.points("crossing")) {
            for (const ViewPoint offset : offsets) {
                const ViewPoint at{crossing.x + offset.x, crossing.y + offset.y};
                const LineSnap snap = snapToCrossing(figure.view(), at, kReach);
                if (snap.outcome != LineSnap::Outcome::Snapped) {
                    ++measured.unsnapped;
                    continue;
                }
                measured.errors.push_back(
                    std::hypot(snap.at.x - crossing.x, snap.at.y - crossing.y));
            }
        }
        EXPECT_EQ(measured.unsnapped, 0);
        EXPECT_LE(measured.rms(), row.maxRms);
        // The RMS can hide one bad snap: 59 errors of 0.05 px and one of 1 px give about 0.14,
        // within the 0.20 allowed.
        double worst = 0;
        for (const double e : measured.errors) {
            worst = std::max(worst, e);
        }
        EXPECT_LE(worst, 0.5);
        std::printf("%-16s crossings %zu, unsnapped %d, RMS %.3f px, worst %.3f px\n", row.figure,
                    measured.errors.size(), measured.unsnapped, measured.rms(), worst);
    }
}

// Where there is nothing to snap to, or the press could mean two things, the
// press stays where it was.
TEST(LineSnap, NothingClearWithinReachLeavesThePressAlone) {
    const FigureFile figure = loadFigure("ticks");
    const std::vector<ViewPoint>& line = figure.points("line");
    const ViewPoint onLine{(line[0].x + line[1].x) / 2, (line[0].y + line[1].y) / 2};
    // Indices 1 and 2 need a figure with at least three crossings.
    const ViewPoint firstTick = figure.points("crossing")[1];
    const ViewPoint secondTick = figure.points("crossing")[2];
    struct Row {
        const char* name;
        // A pointer to either snap function, so both share one table; their signatures must stay
        // the same.
        LineSnap (*snap)(const PixelView&, ViewPoint, double);
        ViewPoint press;
        LineSnap::Outcome expected;
    };
    using Outcome = LineSnap::Outcome;
    const Row rows[] = {
        {"line: blank paper", snapToLine, {onLine.x, onLine.y - 40}, Outcome::NotFound},
        {"line: a line just out of reach",
         snapToLine,
         {onLine.x, onLine.y - 13},
         Outcome::NotFound},
        {"line: on a crossing",
         snapToLine,
         {firstTick.x + 0.3, firstTick.y - 0.4},
         Outcome::Ambiguous},
        {"crossing: blank paper", snapToCrossing, {onLine.x, onLine.y - 40}, Outcome::NotFound},
        {"crossing: a line alone", snapToCrossing, {onLine.x + 2, onLine.y - 3}, Outcome::NotFound},
        {"crossing: the axis between ticks",
         snapToCrossing,
         {(firstTick.x + secondTick.x) / 2, firstTick.y + 2},
         Outcome::NotFound},
        {"crossing: outside the picture", snapToCrossing, {-50, -50}, Outcome::NotFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LineSnap snap = row.snap(figure.view(), row.press, kReach);
        EXPECT_EQ(snap.outcome, row.expected);
        // The returned point must equal the press exactly, with no tolerance. The check is skipped
        // after an unexpected snap, which the outcome check has already reported.
        if (snap.outcome != Outcome::Snapped) {
            EXPECT_EQ(snap.at, row.press);
        }
    }
    // A default-constructed view must give NotFound from both functions, even for a press at
    // positive coordinates.
    const PixelView empty;
    EXPECT_EQ(snapToLine(empty, {3, 3}, kReach).outcome, Outcome::NotFound);
    EXPECT_EQ(snapToCrossing(empty, {3, 3}, kReach).outcome, Outcome::NotFound);
}

}  // namespace
