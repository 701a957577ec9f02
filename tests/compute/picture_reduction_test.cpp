// SPDX-License-Identifier: MIT
#include "picture_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kBlack = 0xff000000;
constexpr std::uint32_t kUntouched = 0x12345678;

std::uint32_t grey(int level) {
    return 0xff000000u | std::uint32_t(level) * 0x010101u;
}

ReducedPicture filled(int width, int height, std::uint32_t pixel) {
    return {width, height, ReducedPixels(std::size_t(width) * height, pixel)};
}

TEST(PictureReduction, HalvingAveragesEachTwoByTwoAndKeepsOddEdges) {
    // 3 x 3: the last column and row have no partner and count alone.
    ReducedPicture picture{3, 3,
                           {grey(0), grey(100), grey(7),  //
                            grey(200), grey(101), grey(9),  //
                            grey(40), grey(60), grey(255)}};
    const ReducedPicture half = halved(picture.view());
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 2);
    EXPECT_EQ(half.pixels[0], grey(100)) << "(0 + 100 + 200 + 101) / 4, rounded";
    EXPECT_EQ(half.pixels[1], grey(8)) << "(7 + 9) / 2";
    EXPECT_EQ(half.pixels[2], grey(50)) << "(40 + 60) / 2";
    EXPECT_EQ(half.pixels[3], grey(255));
    // Channels stay apart, alpha included (premultiplied pixels).
    const ReducedPicture mixed{2, 1, {0x80ff0000, 0x000000ff}};
    EXPECT_EQ(halved(mixed.view()).pixels[0], 0x4080007fu + 0x00000001u);
}

// Averages a whole row of a picture whose target is `width` pixels wide.
std::vector<std::uint32_t> averagedRow(const ReducedPicture& picture, double origin, double step,
                                       int width, double extent = 1e9) {
    std::vector<std::uint32_t> row(std::size_t(width), kUntouched);
    averageDown(picture.view(), extent, picture.height, origin, 0, step,
                {width, 1, width, row.data()});
    return row;
}

TEST(PictureReduction, AveragingKeepsAPlainColourAndTheInkOfEveryThinLine) {
    const ReducedPicture plain = filled(400, 3, grey(77));
    for (const double step : {1.0, 1.3, 1.5, 1.75, 1.999}) {
        for (const double origin : {0.0, 0.3, 17.61}) {
            SCOPED_TRACE(testing::Message() << "step " << step << " from " << origin);
            for (const std::uint32_t pixel : averagedRow(plain, origin, step, 150)) {
                EXPECT_EQ(pixel, grey(77));
            }
            // A one-pixel black line on white at any place: it never vanishes
            // and its ink is kept, spread over one or two target pixels.
            for (int at = 40; at < 44; ++at) {
                ReducedPicture ruled = filled(400, 3, kWhite);
                for (int y = 0; y < 3; ++y) {
                    ruled.pixels[std::size_t(y * 400 + at)] = kBlack;
                }
                double ink = 0;
                int darkest = 255;
                for (const std::uint32_t pixel : averagedRow(ruled, origin, step, 150)) {
                    ink += 255 - (pixel & 0xff);
                    darkest = std::min(darkest, int(pixel & 0xff));
                }
                EXPECT_NEAR(ink, 255 / step, 3) << "line at " << at;
                EXPECT_LT(darkest, 255 - 255 / step / 2 + 2) << "line at " << at;
            }
        }
    }
}

TEST(PictureReduction, OnlyThePictureCountsAndPixelsBeyondItStayAsTheyWere) {
    const ReducedPicture picture = filled(10, 3, grey(200));
    // From 4 pixels before the picture, 2 source pixels a target pixel: the
    // first two target pixels lie before it.
    const std::vector<std::uint32_t> row = averagedRow(picture, -4, 2, 10);
    EXPECT_EQ(row[0], kUntouched);
    EXPECT_EQ(row[1], kUntouched);
    EXPECT_EQ(row[2], grey(200));
    EXPECT_EQ(row[6], grey(200));
    EXPECT_EQ(row[7], kUntouched) << "past the last pixel";
    // A picture's extent may end inside its last reduced pixel (an odd size
    // halved): only the part within it counts.
    ReducedPicture edged = filled(10, 3, grey(100));
    for (int y = 0; y < 3; ++y) {
        edged.pixels[std::size_t(y * 10 + 9)] = grey(0);
    }
    const std::vector<std::uint32_t> cut = averagedRow(edged, 8, 1.5, 2, 9.2);
    EXPECT_EQ(cut[0], grey(83)) << "[8, 9.2): 1 of grey 100 and 0.2 of black";
    EXPECT_EQ(cut[1], kUntouched) << "its centre lies beyond the extent";
}

}  // namespace
