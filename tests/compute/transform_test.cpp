// SPDX-License-Identifier: MIT
#include "transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The upright calibration: X from (100, 400) to (500, 400) for 0 .. 10,
// linear; Y from (100, 400) to (100, 100) for 1 .. 1000, logarithmic.
struct Calibration {
    AxisSettings settings;
    ReferencePoints points;

    Calibration() {
        settings.XaxisMin = 0;
        settings.XaxisMax = 10;
        settings.YaxisMin = 1;
        settings.YaxisMax = 1000;
        settings.YLogFlag = 1;
        setPoint(1, 100, 400);
        setPoint(2, 500, 400);
        setPoint(3, 100, 400);
        setPoint(4, 100, 100);
    }
    void setPoint(int k, double x, double y) {
        points.axisPointX[k] = x;
        points.axisPointY[k] = y;
    }
};

TEST(AxisParameter, ProjectsOntoTheAxisLine) {
    struct Row {
        double ax, ay, bx, by, px, py, t;
    };
    const std::vector<Row> rows = {
        // On the reference points and between them
        {100, 400, 500, 400, 100, 400, 0},
        {100, 400, 500, 400, 500, 400, 1},
        {100, 400, 500, 400, 300, 250, 0.5},
        // The distance from the line does not count
        {100, 400, 500, 400, 300, 50, 0.5},
        {100, 400, 500, 400, 300, 1e6, 0.5},
        // No clamping beyond the ends
        {100, 400, 500, 400, 600, 400, 1.25},
        {100, 400, 500, 400, 0, 400, -0.25},
        // An upright Y axis: moving up in the picture raises t
        {100, 400, 100, 100, 100, 250, 0.5},
        {100, 400, 100, 100, 100, 249, 151.0 / 300.0},
        // A slightly rotated scan, exact to the last bit
        {100, 410, 500, 390, 300, 250, 0.5187032418952618},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "A (" << r.ax << ", " << r.ay << ") B (" << r.bx << ", "
                                        << r.by << ") P (" << r.px << ", " << r.py << ")");
        EXPECT_EQ(axisParameter(r.ax, r.ay, r.bx, r.by, r.px, r.py), r.t);
    }
}

TEST(AxisParameter, CoincidingPointsGiveNaN) {
    EXPECT_TRUE(std::isnan(axisParameter(100, 400, 100, 400, 300, 250)));
    EXPECT_TRUE(std::isnan(axisParameter(100, 400, 100, 400, 100, 400)));
}

TEST(AxisValue, WorkedExampleIsExactToTheLastBit) {
    Calibration c;
    EXPECT_EQ(axisValue(c.settings, c.points, Axis::X, 300, 250), 5.0);
    EXPECT_EQ(axisValue(c.settings, c.points, Axis::Y, 300, 250), 31.62277660168379);
    EXPECT_EQ(axisValue(c.settings, c.points, Axis::X, 300, 50), 5.0);

    c.setPoint(1, 100, 410);
    c.setPoint(2, 500, 390);
    EXPECT_EQ(axisValue(c.settings, c.points, Axis::X, 300, 250), 5.187032418952619);
}

// Distance in units in the last place between two finite doubles of one sign.
std::int64_t ulpsBetween(double a, double b) {
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    return ia > ib ? ia - ib : ib - ia;
}

TEST(AxisValue, InterpolatesLinearlyOrGeometrically) {
    struct Row {
        double min, max;
        bool logarithmic;
        double px;  // on the X axis from (100, 400) to (500, 400)
        double value;
        std::int64_t ulps;  // 0: exact; log and exp may cost the last few bits
    };
    const std::vector<Row> rows = {
        // Linear: ends, extrapolation, falling and constant axes
        {0, 10, false, 100, 0, 0},
        {0, 10, false, 500, 10, 0},
        {0, 10, false, 600, 12.5, 0},
        {0, 10, false, 0, -2.5, 0},
        {10, 0, false, 200, 7.5, 0},
        {5, 5, false, 350, 5, 0},
        // Logarithmic: ends, equal factors per distance, falling and constant axes
        {1, 1000, true, 100, 1, 0},
        {1, 1000, true, 300, 31.62277660168379, 0},
        {1, 1000, true, 500, 1000, 4},
        {10, 1000, true, 200, 31.622776601683793, 4},
        {1000, 10, true, 300, 100, 4},
        {7, 7, true, 450, 7, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.min << " .. " << r.max << (r.logarithmic ? " log" : " linear") << " at x "
                     << r.px);
        Calibration c;
        c.settings.XaxisMin = r.min;
        c.settings.XaxisMax = r.max;
        c.settings.XLogFlag = r.logarithmic ? 1 : 0;
        const double value = axisValue(c.settings, c.points, Axis::X, r.px, 123);
        EXPECT_LE(ulpsBetween(value, r.value), r.ulps) << value << " against " << r.value;
    }
}

TEST(AxisValue, UndefinedCalibrationsGiveNaN) {
    struct Row {
        const char* what;
        double min, max, logFlag;
        bool coincide;
    };
    const std::vector<Row> rows = {
        {"coinciding points, linear", 0, 10, 0, true},
        {"coinciding points, logarithmic", 1, 10, 1, true},
        {"log axis from 0", 0, 100, 1, false},
        {"log axis to a negative value", 1, -100, 1, false},
        {"log axis from a negative value", -1, -100, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Calibration c;
        c.settings.YaxisMin = r.min;
        c.settings.YaxisMax = r.max;
        c.settings.YLogFlag = r.logFlag;
        if (r.coincide) {
            c.setPoint(4, 100, 400);
        }
        EXPECT_TRUE(std::isnan(axisValue(c.settings, c.points, Axis::Y, 300, 250)));
    }
}

TEST(SampleValues, ReadTheSampleOfTheGivenSeriesAndPoint) {
    Calibration c;
    SamplePixels samples{};
    samples[2][2 * 3] = 300;  // series 3, point 2
    samples[2][2 * 3 + 1] = 250;
    samples[3][2 * 2] = 500;  // series 2, point 3
    samples[3][2 * 2 + 1] = 400;
    EXPECT_EQ(sampleXValue(c.settings, c.points, samples, 3, 2), 5.0);
    EXPECT_EQ(sampleYValue(c.settings, c.points, samples, 3, 2), 31.62277660168379);
    EXPECT_EQ(sampleXValue(c.settings, c.points, samples, 2, 3), 10.0);
    EXPECT_EQ(sampleYValue(c.settings, c.points, samples, 2, 3), 1.0);
}

}  // namespace
