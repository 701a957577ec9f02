// SPDX-License-Identifier: MIT
#include "picture_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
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
    ReducedPicture picture{3,
                           3,
                           {grey(0), grey(100), grey(7),    //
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

// The average the contract asks for, channel `channel` of target pixel (i,
// j): each source pixel within the extent weighted by its area in the target
// pixel's rectangle. Negative: the target pixel's centre lies outside.
double coverageAverage(const ReducedPicture& picture, double extentX, double extentY,
                       double originX, double originY, double step, int i, int j, int channel) {
    const double centreX = originX + (i + 0.5) * step;
    const double centreY = originY + (j + 0.5) * step;
    if (centreX < 0 || centreX >= extentX || centreY < 0 || centreY >= extentY) {
        return -1;
    }
    const double left = std::max(0.0, originX + i * step);
    const double right = std::min(extentX, originX + (i + 1) * step);
    const double top = std::max(0.0, originY + j * step);
    const double bottom = std::min(extentY, originY + (j + 1) * step);
    double sum = 0;
    double area = 0;
    for (int y = int(top); y < std::ceil(bottom); ++y) {
        for (int x = int(left); x < std::ceil(right); ++x) {
            const double share = (std::min(right, x + 1.0) - std::max(left, double(x))) *
                                 (std::min(bottom, y + 1.0) - std::max(top, double(y)));
            sum += share *
                   ((picture.pixels[std::size_t(y * picture.width + x)] >> (8 * channel)) & 0xff);
            area += share;
        }
    }
    return sum / area;
}

TEST(PictureReduction, AveragingWeighsEverySourcePixelByItsCoverageOnNoise) {
    // Noise in every channel: a pixel taken from the wrong place, or weighed
    // wrongly, is off by tens of levels.
    std::mt19937 random(17);
    ReducedPicture noise{67, 45, {}};
    for (int at = 0; at < noise.width * noise.height; ++at) {
        noise.pixels.push_back(std::uint32_t(random()));
    }
    struct Case {
        const char* name;
        double step, originX, originY, extentX, extentY;
        int width, height;
    };
    const Case cases[] = {
        // A whole source pixel to each target pixel, as from the copy at a zoom of 1/2^k.
        {"whole step from a whole pixel: a copy", 1, 3, 2, 67, 45, 50, 30},
        {"whole step from half a pixel", 1, 3.5, 2.5, 67, 45, 50, 30},
        {"whole step from a quarter", 1, 10.25, 0.75, 67, 45, 50, 30},
        {"whole step from before the picture to beyond it", 1, -3.3, -2.6, 67, 45, 80, 60},
        {"whole step up to an extent inside the last pixels", 1, 20.6, 10.4, 66.3, 44.6, 60, 40},
        {"whole step in a narrow area", 1, 7.7, 3.1, 67, 45, 5, 3},
        // Between two copies, as at the fit.
        {"step 1.3", 1.3, 2.2, 1.1, 67, 45, 40, 30},
        {"step 1.85 from before the picture", 1.847, -5.5, -3.9, 67, 45, 45, 30},
        {"step 1.999 up to a cut extent", 1.999, 0.4, 0, 66.5, 44.2, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> target(std::size_t(c.width * c.height), kUntouched);
        averageDown(noise.view(), c.extentX, c.extentY, c.originX, c.originY, c.step,
                    {c.width, c.height, c.width, target.data()});
        const bool copy =
            c.step == 1 && c.originX == std::floor(c.originX) && c.originY == std::floor(c.originY);
        int worst = 0;
        for (int j = 0; j < c.height; ++j) {
            for (int i = 0; i < c.width; ++i) {
                const std::uint32_t pixel = target[std::size_t(j * c.width + i)];
                if (coverageAverage(noise, c.extentX, c.extentY, c.originX, c.originY, c.step, i, j,
                                    0) < 0) {
                    ASSERT_EQ(pixel, kUntouched) << "(" << i << ", " << j << ")";
                    continue;
                }
                if (copy) {
                    ASSERT_EQ(pixel, noise.pixels[std::size_t((int(c.originY) + j) * noise.width +
                                                              int(c.originX) + i)])
                        << "(" << i << ", " << j << ")";
                }
                for (int channel = 0; channel < 4; ++channel) {
                    const double exact = coverageAverage(noise, c.extentX, c.extentY, c.originX,
                                                         c.originY, c.step, i, j, channel);
                    worst = std::max(
                        worst,
                        int(std::ceil(std::fabs(exact - double((pixel >> (8 * channel)) & 0xff)))));
                }
            }
        }
        // Weights in 256ths of a pixel and two roundings (down, then across):
        // 1.7 levels at worst over thousands of random views of noise.
        EXPECT_LE(worst, 2);
    }
}

}  // namespace
