// SPDX-License-Identifier: MIT
// The rendered figures' truth agrees with their pixels: a half-pixel slip in
// the conversion from the plotter's coordinates would pass for an error of
// every algorithm measured against it.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_file.h"

namespace {

// The intensity-weighted centre of the darkness in column x between rows
// top and bottom, against white.
double columnCentre(const FigureFile& figure, int x, int top, int bottom) {
    double sum = 0, weighted = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t p = figure.view().at(x, y);
        const double ink = 765.0 - redOf(p) - greenOf(p) - blueOf(p);
        sum += ink;
        weighted += ink * y;
    }
    return weighted / sum;
}

TEST(FigureFile, TruthOfAHorizontalAxisLiesOnItsPixels) {
    for (const char* name : {"ticks", "ticks_jpeg60"}) {
        SCOPED_TRACE(name);
        const FigureFile figure = loadFigure(name);
        const std::vector<ViewPoint>& axis = figure.points("axis");
        ASSERT_EQ(axis.size(), 2u);
        // Between two ticks, away from both.
        const int x = static_cast<int>(std::lround(axis[0].x + 0.125 * (axis[1].x - axis[0].x)));
        const int y = static_cast<int>(std::lround(axis[0].y));
        EXPECT_NEAR(columnCentre(figure, x, y - 4, y + 4), axis[0].y, 0.08);
    }
}

}  // namespace
