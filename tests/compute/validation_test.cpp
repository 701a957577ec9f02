// SPDX-License-Identifier: MIT
#include "validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives validateForOutput with a table of calibrations and the message each should give, then
// checks the test for logarithmic ranges and the warning text. Rows start from the passing
// calibration and spoil one thing or several at once, so the ones with several faults pin the
// order of the checks: equal end values before missing points, and the X points before the Y
// points. An empty expected message stands for a pass.
struct Case {
    const char* what;
    AxisSettings settings;
    ReferencePoints points;
};

// A calibration that passes: distinct values, all four points set.
Case passing(const char* what) {
    Case c{what, {}, {}};
    c.settings.XaxisMin = 0;
    c.settings.XaxisMax = 10;
    c.settings.YaxisMin = 1;
    c.settings.YaxisMax = 1000;
    // Index 0 is a filler: entries 1 and 2 are the X axis from (100, 400) to (500, 400), entries 3
    // and 4 the Y axis up to (100, 100).
    c.points.axisPointX = {0, 100, 500, 100, 100, 0, 0};
    c.points.axisPointY = {0, 400, 400, 400, 100, 0, 0};
    return c;
}

TEST(ValidateForOutput, FirstFailingCheckDecidesTheMessage) {
    const std::string xEqual = "Ｘ軸の最大値と最小値が同じです";
    const std::string yEqual = "Ｙ軸の最大値と最小値が同じです";
    const std::string xPoints = "Ｘ軸の始点と終点をマウスで設定して下さい";
    const std::string yPoints = "Ｙ軸の始点と終点をマウスで設定して下さい";

    std::vector<std::pair<Case, std::string>> rows;
    auto add = [&](Case c, const std::string& message) { rows.emplace_back(c, message); };

    // Passing calibrations
    add(passing("all set"), "");
    Case nearlyEqual = passing("5 and 5.000001 differ");
    nearlyEqual.settings.XaxisMin = 5;
    nearlyEqual.settings.XaxisMax = 5.000001;
    add(nearlyEqual, "");
    Case coinciding = passing("coinciding points pass");
    // Point 2 now lies on point 1 at (100, 400). Both x coordinates are non-zero, which is enough
    // here, although the axis has no length.
    coinciding.points.axisPointX[2] = 100;
    coinciding.points.axisPointY[2] = 400;
    add(coinciding, "");
    Case yUnset = passing("only x coordinates count");
    yUnset.points.axisPointY = {};
    add(yUnset, "");

    // Equal values, checked before the points
    Case xSame = passing("equal X values and no points at all");
    xSame.settings.XaxisMax = 0;
    xSame.points = {};
    add(xSame, xEqual);
    Case ySame = passing("equal Y values and no points at all");
    ySame.settings.YaxisMax = 1;
    ySame.points = {};
    add(ySame, yEqual);

    // Missing points: x coordinate 0, X axis before Y axis
    for (int k = 1; k <= 4; ++k) {
        Case missing = passing("point missing");
        // Points 1 and 2 belong to the X axis, 3 and 4 to the Y axis, so k = 3 expects the Y
        // message.
        missing.points.axisPointX[k] = 0;
        add(missing, k <= 2 ? xPoints : yPoints);
    }
    Case bothMissing = passing("both axes missing a point");
    bothMissing.points.axisPointX[2] = 0;
    bothMissing.points.axisPointX[3] = 0;
    add(bothMissing, xPoints);

    for (const auto& [c, message] : rows) {
        SCOPED_TRACE(c.what);
        const OutputValidation result = validateForOutput(c.settings, c.points);
        EXPECT_EQ(result.result, message.empty() ? 1 : 0);
        EXPECT_EQ(result.message, message);
    }
}

TEST(IsLogRangeValid, BothEndsMustBeAboveZero) {
    struct Row {
        double min, max;
        bool valid;
    };
    // The range 1e-300 to 1e300 must pass although its ratio overflows a double, and -0.0 must
    // fail because it compares equal to zero.
    const std::vector<Row> rows = {
        {1, 1000, true},   {1e-300, 1e300, true}, {0, 100, false},  {100, 0, false},
        {-1, 1000, false}, {1, -0.5, false},      {-0.0, 5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.min << ", " << r.max);
        EXPECT_EQ(isLogRangeValid(r.min, r.max), r.valid);
    }
}

TEST(LogAxisWarning, IsTwoLinesJoinedByOneLineFeed) {
    EXPECT_STREQ(kLogAxisWarning,
                 "対数指定の場合は軸の両端の数値を０以上にしないとだめですよ！\n"
                 "今すぐ変更してくださいね！");
}

}  // namespace
