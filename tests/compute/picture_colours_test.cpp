// SPDX-License-Identifier: MIT
#include "picture_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stop_token>

#include "figure_file.h"

namespace {

// Straight-line distance in RGB space, limit included; the nested hypot gives the root of three
// squares. Differences of 20, 20 and 20 are about 34.6 apart and pass a limit of 40, while 30, 30
// and 0 are about 42.4 apart and fail it.
bool near(Rgb a, Rgb b, int within) {
    return std::hypot(a.red - b.red, std::hypot(a.green - b.green, a.blue - b.blue)) <= within;
}

TEST(PictureColours, ListsTheFiguresColoursButNotItsBackground) {
    for (const char* name : {"marker_extract", "marker_extract_q60", "marker_extract_scan"}) {
        SCOPED_TRACE(name);
        const FigureFile figure = loadFigure(name);
        const std::optional<std::vector<Rgb>> colours = frequentColours(figure.view());
        ASSERT_TRUE(colours);
        EXPECT_LE(colours->size(), 8u);
        for (Rgb series : {Rgb{0x1f, 0x77, 0xb4}, Rgb{0xd6, 0x27, 0x28}, Rgb{0, 0, 0}}) {
            EXPECT_TRUE(std::any_of(colours->begin(), colours->end(),
                                    [series](Rgb c) { return near(c, series, 40); }))
                << series.red << "," << series.green << "," << series.blue;
        }
        EXPECT_TRUE(std::none_of(colours->begin(), colours->end(), [](Rgb c) {
            return near(c, {255, 255, 255}, 40);
        }));
    }
    const FigureFile figure = loadFigure("marker_extract");
    EXPECT_EQ(frequentColours(figure.view(), 2)->size(), 2u);
    EXPECT_TRUE(frequentColours(figure.view(), 0)->empty());
    // Stop is requested before the call, so the result must hold no list at all. That differs from
    // a limit of 0 or a view without pixels, which must give a list that is empty.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(frequentColours(figure.view(), 8, stop.get_token()));
    EXPECT_TRUE(frequentColours(PixelView{})->empty());
}

}  // namespace
