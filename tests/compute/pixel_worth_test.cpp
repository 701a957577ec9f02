// SPDX-License-Identifier: MIT
#include "pixel_worth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "calibration_cases.h"

namespace {

using Kind = AxisPixelWorth::Kind;

// One row of the table: an axis setup and the position to measure at. A row carries either
// reference points or a perspective map and leaves the other at its default.
struct Case {
    const char* name;
    AxisSettings settings;
    ReferencePoints points;
    std::optional<PerspectiveMap> map;
    ViewPoint at;
    // The worth each axis must have, worked out by hand (NaN: only the
    // readout's own values decide).
    Kind xKind;
    // Read according to the kind before it: a plain change of value per pixel for Step, the factor
    // minus 1 for Relative. For None it is never compared, so those rows write 0.
    double x;
    Kind yKind;
    double y;
};

// NaN cannot be confused with a real worth, and std::isnan detects it. A row using it still has
// its kind checked and its amount compared with readoutWorth; only the comparison with a
// hand-worked number is left out.
const double kByReadout = std::numeric_limits<double>::quiet_NaN();
const double kTilt = 0.05236;  // 3 degrees

std::vector<Case> cases() {
    // The X points are 600 pixels apart along row 500. The Y points are 450 apart, with the second
    // higher in the picture, so values grow as the pixel row falls.
    const ReferencePoints square = referencePoints({100, 500}, {700, 500}, {100, 500}, {100, 50});
    return {
        // 10 over 600 pixels, 30 over 450.
        {"linear",
         axes(0, 10, 0, 30, false, false),
         square,
         {},
         {300, 300},
         Kind::Step,
         10.0 / 600,
         Kind::Step,
         30.0 / 450},
        // Four decades over 450 pixels: the factor 10^(4/450) a pixel.
        {"log y",
         axes(0, 10, 1, 1e4, false, true),
         square,
         {},
         {300, 300},
         Kind::Step,
         10.0 / 600,
         Kind::Relative,
         std::pow(10.0, 4.0 / 450) - 1},
        {"log both, far from the points",
         axes(0.1, 1000, 1e-3, 1e3, true, true),
         square,
         {},
         {2000, -900},
         Kind::Relative,
         std::pow(10.0, 4.0 / 600) - 1,
         Kind::Relative,
         std::pow(10.0, 6.0 / 450) - 1},
        // Whichever way an axis runs, the worth is how much it changes.
        {"reversed",
         axes(10, 0, 30, 0, false, false),
         square,
         {},
         {300, 300},
         Kind::Step,
         10.0 / 600,
         Kind::Step,
         30.0 / 450},
        {"rotated",
         axes(-5, 5, 100, 200, false, false),
         referencePoints({100, 480}, {100 + 600 * std::cos(kTilt), 480 + 600 * std::sin(kTilt)},
                         {120, 500}, {120 + 450 * std::sin(kTilt), 500 - 450 * std::cos(kTilt)}),
         {},
         {400, 250},
         Kind::Step,
         10.0 / 600,
         Kind::Step,
         100.0 / 450},
        {"perspective near the first point",
         axes(0, 10, 1, 1000, false, true),
         {},
         photographed(true),
         {110, 480},
         Kind::Step,
         kByReadout,
         Kind::Relative,
         kByReadout},
        {"perspective across the picture",
         axes(0, 10, 1, 1000, false, true),
         {},
         photographed(true),
         {600, 100},
         Kind::Step,
         kByReadout,
         Kind::Relative,
         kByReadout},
        {"perspective beyond its horizon",
         axes(0, 10, 1, 1000, false, true),
         {},
         photographed(true),
         {-20000, -40000},
         Kind::None,
         0,
         Kind::None,
         0},
        {"X not calibrated: its points unset",
         axes(0, 10, 0, 30, false, false),
         referencePoints({0, 0}, {0, 0}, {100, 500}, {100, 50}),
         {},
         {300, 300},
         Kind::None,
         0,
         Kind::Step,
         30.0 / 450},
        {"Y log with a value of 0",
         axes(0, 10, 0, 30, false, true),
         square,
         {},
         {300, 300},
         Kind::Step,
         10.0 / 600,
         Kind::None,
         0},
        {"X points on one spot",
         axes(0, 10, 0, 30, false, false),
         referencePoints({100, 500}, {100, 500}, {100, 500}, {100, 50}),
         {},
         {300, 300},
         Kind::None,
         0,
         Kind::Step,
         30.0 / 450},
    };
}

// The largest change of the readout's own values for a one-pixel move,
// from central differences of positionValues: linear as a change, log as
// the factor's change.
double readoutWorth(const Case& c, Axis axis, bool log) {
    const PerspectiveMap* map = c.map ? &*c.map : nullptr;
    // On a log axis the logarithm is differenced, because equal moves along such an axis add equal
    // amounts to the logarithm but not to the value.
    const auto value = [&](double dx, double dy) {
        const PerspectiveValues v =
            positionValues(map, c.settings, c.points, c.at.x + dx, c.at.y + dy);
        const double s = axis == Axis::X ? v.x : v.y;
        return log ? std::log(s) : s;
    };
    // Small enough that the slope hardly changes across the two samples, yet large enough that
    // rounding in their difference stays far below the 1e-6 tolerance of the test.
    const double h = 1e-3;
    const double gx = (value(h, 0) - value(-h, 0)) / (2 * h);
    const double gy = (value(0, h) - value(0, -h)) / (2 * h);
    // The length of the gradient is the change along the steepest direction, so a tilted axis
    // loses nothing. In the rotated row X has slopes of about 0.01664 across and 0.00087 down,
    // which combine to 10 / 600.
    const double length = std::hypot(gx, gy);
    // Turns a step of the logarithm back into a factor minus 1, without the digits that
    // exp(length) - 1 would lose for small steps. Four decades over 450 pixels give a length of
    // 0.02047 and a worth of about 0.0207.
    return log ? std::expm1(length) : length;
}

TEST(PixelWorth, IsTheLargestChangeOfTheReadoutsValueForOnePixel) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const GridMap map = gridMap(c.map ? &*c.map : nullptr, c.settings, c.points);
        const PixelWorth worth = pixelWorth(map, c.at.x, c.at.y);
        // The tuples refer to the members of worth instead of copying them, so worth has to
        // outlive this array.
        const std::array<std::tuple<Axis, const AxisPixelWorth&, Kind, double>, 2> axes{
            {{Axis::X, worth.x, c.xKind, c.x}, {Axis::Y, worth.y, c.yKind, c.y}}};
        for (const auto& [axis, got, kind, expected] : axes) {
            SCOPED_TRACE(axis == Axis::X ? "X" : "Y");
            // A wrong kind ends the whole test, since the amount can't be judged without knowing
            // how to read it.
            ASSERT_EQ(got.kind, kind);
            if (kind == Kind::None) {
                continue;
            }
            EXPECT_GT(got.amount, 0);
            const double readout = readoutWorth(c, axis, kind == Kind::Relative);
            // The tolerance is relative and wider than the one for hand-worked values, because the
            // readout's slope is itself a numerical estimate.
            EXPECT_NEAR(got.amount, readout, 1e-6 * readout);
            if (!std::isnan(expected)) {
                EXPECT_NEAR(got.amount, expected, 1e-12 * expected);
            }
        }
    }
}

TEST(PixelWorth, ChangesAcrossAPerspectivePicture) {
    // Farther from the camera one pixel covers more of the plot.
    const PerspectiveMap map = photographed(true);
    // The points stay empty because the perspective map alone places this grid.
    const GridMap grid = gridMap(&map, axes(0, 10, 1, 1000, false, true), {});
    const PixelWorth near = pixelWorth(grid, 110, 480);
    const PixelWorth far = pixelWorth(grid, 600, 100);
    // The two X worths must differ by more than 5 percent, in either direction; a ratio of 1.04
    // would fail.
    EXPECT_GT(std::abs(far.x.amount / near.x.amount - 1), 0.05);
}

TEST(PixelWorth, TextHasTwoSignificantDigitsInEveryRange) {
    // Rounding comes before the choice of notation: 9.96 becomes 10 and loses its decimal,
    // 0.00009996 reaches 0.00010 and stays decimal, and 999999 rounds up into the exponent form.
    // Zeros fill the places after the two digits, as in 120000.
    const std::vector<std::pair<double, std::string>> texts{
        {0, "0"},
        {0.0166667, "0.017"},
        {0.0666667, "0.067"},
        {0.222, "0.22"},
        {1, "1.0"},
        {9.96, "10"},
        {99.6, "100"},
        {1234, "1200"},
        {0.00012345, "0.00012"},
        {0.00009996, "0.00010"},
        {0.000012, "1.2E-5"},
        {999999, "1.0E6"},
        {2.5e12, "2.5E12"},
        {123456, "120000"},
    };
    for (const auto& [amount, text] : texts) {
        EXPECT_EQ(significantText(amount), text) << amount;
    }
    // The second argument sets the number of significant digits; the table above relies on its
    // default.
    EXPECT_EQ(significantText(0.0206786, 3), "0.0207");
}

}  // namespace
