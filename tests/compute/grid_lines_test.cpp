// SPDX-License-Identifier: MIT
#include "grid_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "figure_file.h"

namespace {

// The figure's frame rectangle (truth "area") grown by `by` pixels.
PictureRect frameOf(const FigureFile& figure, double by) {
    const std::vector<ViewPoint>& area = figure.points("area");
    return {area[0].x - by, area[0].y - by, area[1].x + by, area[1].y + by};
}

// Every grid line of the figure is found where it is drawn, the four sides of
// the frame too, and nothing else is: not the curve, however flat in parts.
TEST(GridLines, FoundWhereThePlotterDrewThem) {
    for (const char* name :
         {"curve_w2", "curve_w2_jpeg60", "curve_scan", "grey_grid", "crossings"}) {
        SCOPED_TRACE(name);
        const FigureFile figure = loadFigure(name);
        const std::vector<GridLine> lines = findGridLines(figure.view(), frameOf(figure, 3));
        std::vector<std::vector<ViewPoint>> expected;
        for (const auto& [label, line] : figure.truth) {
            if (label.rfind("grid", 0) == 0) {
                expected.push_back(line);
            }
        }
        // The frame's sides, as its corners give them.
        const PictureRect f = frameOf(figure, 0);
        if (std::string(name) != "curve_scan") {
            expected.push_back({{f.left, f.top}, {f.right, f.top}});
            expected.push_back({{f.left, f.bottom}, {f.right, f.bottom}});
            expected.push_back({{f.left, f.top}, {f.left, f.bottom}});
            expected.push_back({{f.right, f.top}, {f.right, f.bottom}});
        }
        int matched = 0;
        for (const std::vector<ViewPoint>& truth : expected) {
            const ViewPoint a = truth.front(), b = truth.back();
            for (const GridLine& line : lines) {
                if (line.distanceTo(a) < 0.6 && line.distanceTo(b) < 0.6) {
                    ++matched;
                    break;
                }
            }
        }
        EXPECT_EQ(matched, int(expected.size()));
        std::printf("%-16s grid lines %zu found, %zu drawn\n", name, lines.size(), expected.size());
        // The scan's frame is tilted out of its truth rectangle: allow its four sides.
        const int frameSides = std::string(name) == "curve_scan" ? 4 : 0;
        EXPECT_LE(int(lines.size()), int(expected.size()) + frameSides);
        EXPECT_GE(int(lines.size()), int(expected.size()));
    }
}

TEST(GridLines, MaskCoversTheLinesAndNoMore) {
    const std::vector<GridLine> lines = {{{50, 20.3}, {1, 0}, 1}, {{30.6, 50}, {0, 1}, 1}};
    const PixelMask mask = gridMask(lines, {10, 10, 90, 90});
    EXPECT_TRUE(mask.masked(70, 20) && mask.masked(70, 21) && mask.masked(70, 19));
    EXPECT_FALSE(mask.masked(70, 22) || mask.masked(70, 18));
    EXPECT_TRUE(mask.masked(31, 80) && mask.masked(30, 80));
    EXPECT_FALSE(mask.masked(33, 80) || mask.masked(28, 80));
    EXPECT_FALSE(mask.masked(5, 20));  // outside the rectangle
}

TEST(GridLines, ACancelledSearchFindsNothing) {
    const FigureFile figure = loadFigure("curve_w2");
    EXPECT_TRUE(findGridLines(figure.view(), frameOf(figure, 3), [] { return true; }).empty());
}

}  // namespace
