// SPDX-License-Identifier: MIT
#include "marker_blobs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A picture's background is the colour most of it has, however large the
// picture: a quarter of grey beside three quarters of white is on white,
// also where the white runs to more samples than a short count holds.
TEST(DominantColour, IsTheColourOfMostOfTheBoxAtAnySize) {
    for (const int side : {40, 600, 2000}) {
        SCOPED_TRACE(side);
        std::vector<std::uint32_t> pixels(std::size_t(side) * std::size_t(side), 0xffffffffu);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side / 4; ++x) {
                pixels[std::size_t(y) * std::size_t(side) + std::size_t(x)] = 0xff808080u;
            }
        }
        const PixelView view{side, side, side, pixels.data()};
        const Rgb background = dominantColour(view, {0, 0, side - 1, side - 1});
        EXPECT_EQ(background, (Rgb{255, 255, 255}));
    }
}

}  // namespace
