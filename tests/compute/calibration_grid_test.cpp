// SPDX-License-Identifier: MIT
#include "calibration_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <variant>

#include "calibration_cases.h"
#include "figure_file.h"
#include "number_format.h"

namespace {

struct Calibration {
    const char* name;
    AxisSettings settings;
    ReferencePoints points;
    std::optional<PerspectiveMap> map;
};

std::vector<Calibration> calibrations() {
    return {
        {"linear",
         axes(0, 10, 0, 30, false, false),
         referencePoints({100, 500}, {700, 500}, {100, 500}, {100, 50}),
         {}},
        {"log y",
         axes(0, 10, 1, 1e4, false, true),
         referencePoints({100, 500}, {700, 500}, {100, 500}, {100, 50}),
         {}},
        {"log both",
         axes(0.1, 1000, 1e-3, 1e3, true, true),
         referencePoints({80, 520}, {720, 520}, {80, 520}, {80, 40}),
         {}},
        // A scan turned by 3 degrees: the X points apart along the tilted axis.
        {"rotated",
         axes(-5, 5, 100, 200, false, false),
         referencePoints({100, 480}, {100 + 600 * std::cos(0.05236), 480 + 600 * std::sin(0.05236)},
                         {120, 500},
                         {120 + 450 * std::sin(0.05236), 500 - 450 * std::cos(0.05236)}),
         {}},
        // Start values above end values, and the Y axis's start at the top.
        {"reversed",
         axes(50, -50, 0.5, -0.25, false, false),
         referencePoints({100, 300}, {700, 300}, {400, 50}, {400, 550}),
         {}},
        {"perspective", axes(0, 10, 1, 1000, false, true), {}, photographed(true)},
    };
}

GridRect wholePicture() {
    return {-0.5, -0.5, 799.5, 599.5};
}

TEST(CalibrationGrid, EveryPointOfALineGivesItsValueBack) {
    for (const Calibration& c : calibrations()) {
        SCOPED_TRACE(c.name);
        const PerspectiveMap* map = c.map ? &*c.map : nullptr;
        const std::vector<CalibrationLine> lines =
            calibrationGrid(gridMap(map, c.settings, c.points), wholePicture(), "0.00", "0.00E-0");
        for (const Axis axis : {Axis::X, Axis::Y}) {
            int count = 0;
            for (const CalibrationLine& line : lines) {
                if (line.axis != axis) {
                    continue;
                }
                ++count;
                EXPECT_EQ(line.label,
                          formatNumber(line.value, axis == Axis::X ? "0.00" : "0.00E-0"));
                for (const double f : {0.0, 0.37, 1.0}) {
                    const double px = line.from.x + f * (line.to.x - line.from.x);
                    const double py = line.from.y + f * (line.to.y - line.from.y);
                    const PerspectiveValues v = positionValues(map, c.settings, c.points, px, py);
                    const double got = axis == Axis::X ? v.x : v.y;
                    EXPECT_NEAR(got, line.value, 1e-9 * std::max(1.0, std::abs(line.value)))
                        << "at " << px << ", " << py;
                }
                // The segment runs from edge to edge of the picture.
                for (const ViewPoint end : {line.from, line.to}) {
                    const bool onEdge =
                        std::abs(end.x + 0.5) < 1e-6 || std::abs(end.x - 799.5) < 1e-6 ||
                        std::abs(end.y + 0.5) < 1e-6 || std::abs(end.y - 599.5) < 1e-6;
                    EXPECT_TRUE(onEdge) << end.x << ", " << end.y;
                }
            }
            EXPECT_GE(count, 4);
            EXPECT_LE(count, 10);
        }
    }
}

TEST(CalibrationGrid, LinearStepsAreRoundAndFollowTheZoom) {
    const Calibration c = calibrations()[0];  // 0..10 over 600 pixels, 0..30 over 450
    const GridMap map = gridMap(nullptr, c.settings, c.points);
    struct Case {
        GridRect visible;
        double xStep;
        double yStep;
    };
    const Case cases[] = {
        {wholePicture(), 2, 5},
        // Zoomed 8x near the origin: 100 x 75 picture pixels.
        {{100, 425, 200, 500}, 0.2, 1},
        // Zoomed far in: 10 x 10 pixels.
        {{300, 300, 310, 310}, 0.02, 0.1},
    };
    for (const Case& k : cases) {
        std::vector<double> xs;
        std::vector<double> ys;
        for (const CalibrationLine& line : calibrationGrid(map, k.visible, "", "")) {
            const double step = line.axis == Axis::X ? k.xStep : k.yStep;
            EXPECT_NEAR(line.value / step, std::round(line.value / step), 1e-9) << line.value;
            (line.axis == Axis::X ? xs : ys).push_back(line.value);
        }
        ASSERT_GE(xs.size(), 4u);
        ASSERT_GE(ys.size(), 4u);
        EXPECT_NEAR(xs[1] - xs[0], k.xStep, 1e-12);
        EXPECT_NEAR(ys[1] - ys[0], k.yStep, 1e-12);
    }
    // A step's multiples are the decimals themselves: 0.3 is the double of "0.3".
    bool sawThree = false;
    for (const CalibrationLine& line : calibrationGrid(map, {100, 425, 200, 500}, "", "")) {
        if (line.axis == Axis::X && line.label == "0.6") {
            sawThree = line.value == 0.6;
        }
    }
    EXPECT_TRUE(sawThree);
}

TEST(CalibrationGrid, LogAxesShowDecadesAndTheirTwoAndFive) {
    // Y: 1 to 1e4 over 450 pixels, from y = 500 up to y = 50.
    const AxisSettings settings = axes(0, 10, 1, 1e4, false, true);
    const ReferencePoints points = referencePoints({100, 500}, {700, 500}, {100, 500}, {100, 50});
    const GridMap map = gridMap(nullptr, settings, points);
    const auto yValues = [&](GridRect visible) {
        std::vector<double> ys;
        for (const CalibrationLine& line : calibrationGrid(map, visible, "", "")) {
            if (line.axis == Axis::Y) {
                ys.push_back(line.value);
            }
        }
        return ys;
    };
    // The whole picture shows about five decades: the decades alone.
    EXPECT_EQ(yValues(wholePicture()), (std::vector<double>{1, 10, 100, 1000, 1e4}));
    // Two decades, 1 to 100: with 2 and 5 between.
    EXPECT_EQ(yValues({0, 274, 800, 501}), (std::vector<double>{1, 2, 5, 10, 20, 50, 100}));
    // Within 3 to 7: linear steps.
    const double y3 = 500 - 112.5 * std::log10(3.0);
    const double y7 = 500 - 112.5 * std::log10(7.0);
    EXPECT_EQ(yValues({0, y7 - 0.5, 800, y3 + 0.5}),
              (std::vector<double>{3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7}));
    // Fifty decades at once: every tenth.
    const GridMap wide = gridMap(nullptr, axes(0, 10, 1, 1e10, false, true), points);
    std::vector<double> ys;
    for (const CalibrationLine& line : calibrationGrid(wide, {0, -1000, 800, 1300}, "", "")) {
        if (line.axis == Axis::Y) {
            ys.push_back(line.value);
        }
    }
    ASSERT_FALSE(ys.empty());
    EXPECT_LE(ys.size(), 10u);
    for (std::size_t i = 1; i < ys.size(); ++i) {
        EXPECT_NEAR(std::log10(ys[i] / ys[i - 1]), 10, 1e-9);
    }
}

TEST(CalibrationGrid, AnAxisWithoutValuesHasNoLines) {
    const ReferencePoints points = referencePoints({100, 500}, {700, 500}, {100, 500}, {100, 50});
    struct Case {
        const char* name;
        AxisSettings settings;
        ReferencePoints points;
    };
    ReferencePoints xUnset = points;
    xUnset.axisPointX[2] = 0;
    ReferencePoints xTogether = points;
    xTogether.axisPointX[2] = 100;
    xTogether.axisPointY[2] = 500;
    const Case cases[] = {
        {"X end not set", axes(0, 10, 0, 30, false, false), xUnset},
        {"X points together", axes(0, 10, 0, 30, false, false), xTogether},
        {"X values equal", axes(4, 4, 0, 30, false, false), points},
        {"X log through 0", axes(0, 10, 0, 30, true, false), points},
        {"X value not a number", axes(std::nan(""), 10, 0, 30, false, false), points},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CalibrationLine> lines =
            calibrationGrid(gridMap(nullptr, c.settings, c.points), wholePicture(), "", "");
        ASSERT_FALSE(lines.empty());
        for (const CalibrationLine& line : lines) {
            EXPECT_EQ(line.axis, Axis::Y);
        }
    }
}

TEST(CalibrationGrid, NothingBeyondTheHorizon) {
    // A map whose horizon w = 0 runs across the picture at y = 200: above it
    // the plane does not reach.
    PerspectiveMap map;
    map.h = {1, 0, 0, 0, 1, 0, 0, 0.01, -2};
    map.orientation = 1;
    const std::vector<CalibrationLine> lines =
        calibrationGrid(gridMap(&map, {}, {}), wholePicture(), "", "");
    ASSERT_FALSE(lines.empty());
    for (const CalibrationLine& line : lines) {
        EXPECT_GT(line.from.y, 200);
        EXPECT_GT(line.to.y, 200);
    }
}

// The figure's own grid, calibrated from two of its grid crossings on each
// axis as a user would click them: every line of ours at a value the figure
// has a grid line for lies on that line within a fifth of a pixel.
TEST(CalibrationGrid, LiesOnARenderedFiguresGrid) {
    for (const std::string name : {"grid_linear_log", "grid_linear_log_scan"}) {
        SCOPED_TRACE(name);
        const FigureFile figure = loadFigure(name);
        ASSERT_GT(figure.width, 0);
        const auto at = [&](const std::string& label) { return figure.points(label).at(0); };
        // The truth names the crossings at X = 0 and 8 with Y = 1 and 1000.
        const ReferencePoints points =
            referencePoints(at("x0y1"), at("x8y1"), at("x0y1"), at("x0y1000"));
        const AxisSettings settings = axes(0, 8, 1, 1000, false, true);
        const GridRect whole{-0.5, -0.5, figure.width - 0.5, figure.height - 0.5};
        int matched = 0;
        for (const CalibrationLine& line :
             calibrationGrid(gridMap(nullptr, settings, points), whole, "", "")) {
            const std::string label =
                std::string(line.axis == Axis::X ? "gridx_" : "gridy_") + line.label;
            if (figure.truth.count(label) == 0) {
                continue;
            }
            ++matched;
            const std::vector<ViewPoint>& truth = figure.points(label);
            // Where the figure's line runs, ours runs: both of its ends lie on ours.
            for (const ViewPoint& end : truth) {
                EXPECT_LT(distanceToPolyline(end, {line.from, line.to}), 0.2) << label;
            }
        }
        EXPECT_GE(matched, 7);
    }
}

}  // namespace
