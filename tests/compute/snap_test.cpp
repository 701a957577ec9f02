// SPDX-License-Identifier: MIT
// Which feature a press snaps to, for a sample and for a reference point, on
// rendered figures whose true positions come from the plotter.
#include "snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figure_file.h"

namespace {

using Feature = SnappedPress::Feature;
constexpr double kReach = 10;

double distance(ViewPoint a, ViewPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point a quarter of the way along the free line of the ticks figure,
// far from every crossing.
ViewPoint onFreeLine(const FigureFile& figure) {
    const auto& line = figure.points("line");
    return {line[0].x + (line[1].x - line[0].x) * 0.25, line[0].y + (line[1].y - line[0].y) * 0.25};
}

TEST(Snap, EachKindOfPressTakesTheFeatureItsOrderPutsFirst) {
    const FigureFile ticks = loadFigure("ticks");
    const FigureFile plot = loadFigure("marker_plot");
    const FigureFile shapes = loadFigure("marker_shapes");
    const ViewPoint tick = ticks.points("crossing")[3];
    const ViewPoint circle = plot.points("circle:8:0")[5];
    const ViewPoint lone = shapes.points("circle:12:0")[0];
    const ViewPoint line = onFreeLine(ticks);
    const auto& series = plot.points("circle:8:0");
    const auto& freeLine = ticks.points("line");
    const auto& axis = ticks.points("axis");
    // On the series' line 10 px from a marker's centre, towards the next one.
    const ViewPoint next = series[6];
    const double toNext = distance(circle, next);
    const ViewPoint onSeries{circle.x + 10 * (next.x - circle.x) / toNext,
                             circle.y + 10 * (next.y - circle.y) / toNext};
    // On the axis 5 px beside a tick.
    const ViewPoint onAxis{tick.x + 5, tick.y + 0.8};
    struct Row {
        const char* name;
        const FigureFile& figure;
        ViewPoint press;
        SnapFor what;
        Feature feature;
        ViewPoint truth;                          // for a marker or a crossing
        const std::vector<ViewPoint>* line = nullptr;  // for a line
    };
    const Row rows[] = {
        // A marker with its series' line through it: the sample takes the marker.
        {"sample near a marker on a line", plot, {circle.x + 2.6, circle.y - 1.8}, SnapFor::Sample,
         Feature::Marker, circle},
        // A tick through the axis: the reference point takes the crossing.
        {"reference near a tick crossing", ticks, {tick.x - 2.4, tick.y + 1.7},
         SnapFor::ReferencePoint, Feature::Crossing, tick},
        // No crossing near: both kinds go across the line onto its centre.
        {"reference beside a lone line", ticks, {line.x + 2, line.y - 2}, SnapFor::ReferencePoint,
         Feature::Line, {}, &freeLine},
        {"sample beside a lone line", ticks, {line.x + 2, line.y - 2}, SnapFor::Sample,
         Feature::Line, {}, &freeLine},
        // Where a marker and a line are both in reach, the kinds part.
        {"sample on a series' line beside a marker", plot, onSeries, SnapFor::Sample,
         Feature::Marker, circle},
        {"reference on a series' line beside a marker", plot, onSeries, SnapFor::ReferencePoint,
         Feature::Line, {}, &series},
        // Where a crossing and a line are both in reach, likewise.
        {"reference on an axis beside a tick", ticks, onAxis, SnapFor::ReferencePoint,
         Feature::Crossing, tick},
        {"sample on an axis beside a tick", ticks, onAxis, SnapFor::Sample, Feature::Line, {},
         &axis},
        // No line and no crossing: the reference point still finds the marker.
        {"reference near a lone marker", shapes, {lone.x + 3.3, lone.y + 2.1},
         SnapFor::ReferencePoint, Feature::Marker, lone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SnappedPress snap = snapPress(row.figure.view(), row.press, kReach, row.what);
        ASSERT_EQ(int(snap.feature), int(row.feature));
        if (row.line != nullptr) {
            EXPECT_LT(distanceToPolyline(snap.at, *row.line), 0.15);
            // Across the line only: the press moves by no more than its distance to it.
            EXPECT_LE(distance(snap.at, row.press), distanceToPolyline(row.press, *row.line) + 0.15);
        } else {
            EXPECT_LT(distance(snap.at, row.truth), 0.15);
        }
    }
}

TEST(Snap, NothingClearLeavesThePressExactlyWherePressed) {
    const FigureFile ticks = loadFigure("ticks");
    const FigureFile plot = loadFigure("marker_plot");
    const ViewPoint line = onFreeLine(ticks);
    const ViewPoint bar = plot.points("bar")[0];
    struct Row {
        const char* name;
        const FigureFile& figure;
        ViewPoint press;
    };
    const Row rows[] = {
        {"blank paper", ticks, {line.x + 0.37, line.y - 40.21}},
        {"a blob far larger than a marker", plot, {bar.x + 0.3, bar.y - 0.6}},
        {"outside the picture", ticks, {-80.5, -60.25}},
    };
    for (const Row& row : rows) {
        for (const SnapFor what : {SnapFor::Sample, SnapFor::ReferencePoint}) {
            SCOPED_TRACE(std::string(row.name) + (what == SnapFor::Sample ? ", sample" : ", reference"));
            const SnappedPress snap = snapPress(row.figure.view(), row.press, kReach, what);
            EXPECT_FALSE(snap.snapped());
            EXPECT_EQ(snap.at.x, row.press.x);
            EXPECT_EQ(snap.at.y, row.press.y);
        }
    }
    // The reach counts: the line 6 px away is found with 10 px but not with 3.
    const auto& ends = ticks.points("line");
    const double dx = ends[1].x - ends[0].x, dy = ends[1].y - ends[0].y;
    const double length = std::hypot(dx, dy);
    const ViewPoint beside{line.x - 6 * dy / length, line.y + 6 * dx / length};
    EXPECT_TRUE(snapPress(ticks.view(), beside, kReach, SnapFor::Sample).snapped());
    EXPECT_FALSE(snapPress(ticks.view(), beside, 3, SnapFor::Sample).snapped());
}

}  // namespace
