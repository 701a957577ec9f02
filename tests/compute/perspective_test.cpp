// SPDX-License-Identifier: MIT
#include "perspective.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

PerspectiveMap mapOf(const std::variant<PerspectiveMap, PerspectiveFailure>& result) {
    EXPECT_TRUE(std::holds_alternative<PerspectiveMap>(result));
    return std::get<PerspectiveMap>(result);
}

// A keystoned frame: linear X from 0 to 10, logarithmic Y from 1 to 1000.
const std::array<PerspectivePoint, 4> kKeystone = {{
    {40, 420, 0, 1},
    {610, 450, 10, 1},
    {540, 40, 10, 1000},
    {140, 60, 0, 1000},
}};

TEST(PerspectiveMap, GivesTheTypedValuesAtItsFourPoints) {
    for (const bool yLog : {false, true}) {
        SCOPED_TRACE(yLog ? "log Y" : "linear Y");
        const PerspectiveMap map = mapOf(perspectiveMap(kKeystone, false, yLog));
        for (const PerspectivePoint& p : kKeystone) {
            const PerspectiveValues v = perspectiveValues(map, p.px, p.py);
            EXPECT_NEAR(v.x, p.x, 1e-9);
            EXPECT_NEAR(v.y, p.y, 1e-9 * p.y);
        }
    }
}

TEST(PerspectiveMap, OfAnUprightFrameIsTheTwoPointAxes) {
    // No perspective at all: X from 100 to 500 px for 0 .. 10, Y from 400
    // up to 100 px for 1 .. 1000 (log); a position halfway gives the middle
    // value, geometric on the log axis.
    const std::array<PerspectivePoint, 4> upright = {
        {{100, 400, 0, 1}, {500, 400, 10, 1}, {500, 100, 10, 1000}, {100, 100, 0, 1000}}};
    const PerspectiveMap map = mapOf(perspectiveMap(upright, false, true));
    const PerspectiveValues v = perspectiveValues(map, 300, 250);
    EXPECT_NEAR(v.x, 5, 1e-12);
    EXPECT_NEAR(v.y, 31.62277660168379, 1e-12);
    // Beyond the frame the map extrapolates.
    EXPECT_NEAR(perspectiveValues(map, 600, 400).x, 12.5, 1e-12);
}

TEST(PerspectiveMap, KeepsTinyAndHugeValuesAccurate) {
    // Normalization keeps the system well conditioned whatever the units.
    for (const double scale : {1e-12, 1.0, 1e12}) {
        SCOPED_TRACE(scale);
        std::array<PerspectivePoint, 4> points = kKeystone;
        for (PerspectivePoint& p : points) {
            p.x *= scale;
            p.y = (p.y - 1) * scale;
        }
        const PerspectiveMap map = mapOf(perspectiveMap(points, false, false));
        const PerspectiveValues v = perspectiveValues(map, points[2].px, points[2].py);
        EXPECT_NEAR(v.x, 10 * scale, 1e-9 * scale);
        EXPECT_NEAR(v.y, 999 * scale, 1e-9 * scale);
    }
}

TEST(PerspectiveMap, RefusesPointsThatDefineNoMap) {
    struct Row {
        const char* name;
        std::array<PerspectivePoint, 4> points;
        bool xLog;
        PerspectiveFailure failure;
    };
    const std::vector<Row> rows = {
        {"three picture points on a line",
         {{{0, 0, 0, 0}, {100, 0, 1, 0}, {200, 0, 2, 1}, {0, 100, 0, 1}}},
         false,
         PerspectiveFailure::PointsOnOneLine},
        {"the third 0.9 px off the line",
         {{{0, 0, 0, 0}, {100, 0, 1, 0}, {200, 0.9, 2, 1}, {0, 100, 0, 1}}},
         false,
         PerspectiveFailure::PointsOnOneLine},
        {"two picture points within a pixel",
         {{{0, 0, 0, 0}, {0.5, 0.5, 1, 0}, {100, 100, 1, 1}, {0, 100, 0, 1}}},
         false,
         PerspectiveFailure::PointsOnOneLine},
        {"three values on a line",
         {{{0, 0, 0, 0}, {100, 0, 1, 0}, {100, 100, 2, 0}, {0, 100, 0, 1}}},
         false,
         PerspectiveFailure::ValuesOnOneLine},
        {"the same X typed four times: the values lie on one line",
         {{{0, 0, 5, 0}, {100, 0, 5, 0}, {100, 100, 5, 1}, {0, 100, 5, 1}}},
         false,
         PerspectiveFailure::ValuesOnOneLine},
        {"0 on a log axis",
         {{{0, 0, 0, 0}, {100, 0, 1, 0}, {100, 100, 1, 1}, {0, 100, 0, 1}}},
         true,
         PerspectiveFailure::ValueNotPositive},
        {"a value that is not a number",
         {{{0, 0, NAN, 0}, {100, 0, 1, 0}, {100, 100, 1, 1}, {0, 100, 0, 1}}},
         false,
         PerspectiveFailure::ValueNotFinite},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto result = perspectiveMap(r.points, r.xLog, false);
        ASSERT_TRUE(std::holds_alternative<PerspectiveFailure>(result));
        EXPECT_EQ(std::get<PerspectiveFailure>(result), r.failure);
    }
    // The middle of three points 1.1 px from the line through the outer two:
    // a quadrilateral, though a thin one.
    const auto thin = perspectiveMap(
        {{{0, 0, 0, 0}, {100, 0, 1, 0}, {200, 2.2, 2, 0.5}, {0, 100, 0, 1}}}, false, false);
    EXPECT_TRUE(std::holds_alternative<PerspectiveMap>(thin));
}

TEST(PerspectiveMap, GivesNoValuesBeyondTheHorizon) {
    // The frame's top edge is shorter than its bottom: its sides meet above
    // the picture, where the paper's plane ends.
    const std::array<PerspectivePoint, 4> converging = {
        {{0, 400, 0, 0}, {400, 400, 1, 0}, {300, 300, 1, 1}, {100, 300, 0, 1}}};
    const PerspectiveMap map = mapOf(perspectiveMap(converging, false, false));
    EXPECT_TRUE(std::isfinite(perspectiveValues(map, 200, 250).y));
    const PerspectiveValues beyond = perspectiveValues(map, 200, 150);
    EXPECT_TRUE(std::isnan(beyond.x));
    EXPECT_TRUE(std::isnan(beyond.y));
}

}  // namespace
