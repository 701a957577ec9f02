// SPDX-License-Identifier: MIT
#include "picture_layers.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include "picture_pyramid.h"

namespace {

// A new QImage has undefined pixels, so the fill has to come before any use.
QImage plainPicture(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

Mark redCircle(ViewPoint at) {
    Mark mark;
    mark.at = at;
    // Known to the tests: they look for red 4 pixels to the right of the centre, as at (54, 50)
    // for a mark at (50, 50).
    mark.radius = 4;
    mark.colour = {255, 0, 0};
    return mark;
}

const MarkStyle kStyle{QGuiApplication::font(), Qt::black};

// A layer is kept while picture and frame stay the same. The frame holds the view, the size of the
// area and the pixel ratio, and a change in any of them, or another picture, has to show in the
// result.
TEST(PictureLayers, RenderAgainOnlyForAnotherFrameOrPicture) {
    PictureLayers layers;
    const QImage picture = plainPicture(400, 300, Qt::white);
    const LayerFrame frame{{1, {0, 0}}, {200, 100}, 1};
    // Only the key is stored. A QImage copy shares its pixels, and holding one would force the
    // next drawing into that image to detach it.
    const qint64 first = layers.picture(picture, frame, Qt::gray).cacheKey();
    EXPECT_EQ(layers.picture(picture, frame, Qt::gray).cacheKey(), first) << "kept";
    EXPECT_EQ(layers.picture(picture, frame, Qt::gray).size(), QSize(200, 100));

    // Another view draws into the same image anew: its pixels change.
    const QImage other = plainPicture(400, 300, Qt::blue);
    EXPECT_EQ(layers.picture(other, frame, Qt::gray).pixelColor(10, 10), QColor(Qt::blue));
    LayerFrame scrolled = frame;
    // With the origin at -16, the pixel (10, 10) lies over picture x -6, left of the picture, so
    // the background shows.
    scrolled.view.origin = {-16, 0};
    EXPECT_EQ(layers.picture(other, scrolled, Qt::gray).pixelColor(10, 10), QColor(Qt::gray));
    LayerFrame dense = frame;
    // The layer is made in device pixels: 200 x 100 at ratio 2 gives 400 x 200.
    dense.ratio = 2;
    EXPECT_EQ(layers.picture(other, dense, Qt::gray).size(), QSize(400, 200));
}

// Marks can be added one by one to a layer that already exists for the same frame. In other cases
// drawMark returns false and draws nothing, and the next call of marks renders the whole list.
TEST(PictureLayers, AMarkIsDrawnOnlyOntoALayerOfItsFrame) {
    PictureLayers layers;
    const LayerFrame frame{{1, {0, 0}}, {200, 100}, 1};
    Marks marks;
    EXPECT_FALSE(layers.drawMark(redCircle({50, 50}), frame, kStyle)) << "no layer yet";
    marks.push_back(redCircle({50, 50}));
    EXPECT_EQ(layers.marks(marks, frame, kStyle).pixelColor(54, 50).red(), 255);

    // The list grows first and the mark is then drawn, so that layer and list agree when marks is
    // called again.
    marks.push_back(redCircle({100, 50}));
    ASSERT_TRUE(layers.drawMark(marks.back(), frame, kStyle));
    EXPECT_EQ(layers.marks(marks, frame, kStyle).pixelColor(104, 50).red(), 255);

    // Under a moved view the layer is stale: the mark waits for the rendering.
    LayerFrame moved = frame;
    // Everything shifts 10 to the left: the mark at 150 has its right edge at 144, and the one at
    // 50 now ends at 44. Red at (54, 50) could only be left from the old view.
    moved.view.origin = {10, 0};
    marks.push_back(redCircle({150, 50}));
    EXPECT_FALSE(layers.drawMark(marks.back(), moved, kStyle));
    const QImage& shown = layers.marks(marks, moved, kStyle);
    EXPECT_EQ(shown.pixelColor(144, 50).red(), 255);
    EXPECT_EQ(shown.pixelColor(54, 50).alpha(), 0) << "drawn for the new view only";

    // Afterwards an empty list must find an empty layer for this frame, with no trace of the three
    // marks.
    layers.clearMarks(moved);
    EXPECT_EQ(layers.marks({}, moved, kStyle).pixelColor(144, 50).alpha(), 0);
}

// Thin lines one pixel wide at every phase over a soft gradient, as a plot's
// grid and curves are: what a reduction must neither lose nor break up.
QImage ruledPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Both 32-bit formats used here store one QRgb per pixel, so a row can be written as an
        // array.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // In whole numbers the last condition holds only for x = 2 * y, a slanting line. The
            // spacings 23 and 29 are odd, so the lines fall at changing places within the squares
            // that get averaged.
            const bool ink = x % 23 == 0 || y % 29 == 0 || std::abs(x - 2 * y) < 1;
            // Multiplying before dividing keeps the gradient from collapsing to 0 in integer
            // arithmetic. Blue runs from 255 down to 196, against 90 in the lines.
            line[x] = ink ? qRgb(0, 0, 90) : qRgb(255 - x * 60 / width, 250, 255 - y * 60 / height);
        }
    }
    return picture;
}

// Compares the layer with an average computed directly from the full picture, slow but independent
// of the reduced copies. The origin (3.3, 1.7) makes the squares cut through picture pixels.
TEST(PictureLayers, BelowActualSizeEachPixelIsTheAverageOfThePictureUnderIt) {
    const QImage picture = ruledPicture(2403, 1801);
    const QSize area(300, 200);
    for (const double zoom : {300.0 / 2403, 0.25, 0.5, 0.7}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        PictureLayers layers;
        const LayerFrame frame{{zoom, {3.3, 1.7}}, area, 1};
        const QImage shown = layers.picture(picture, frame, Qt::gray, true);
        // The exact average of the picture over each screen pixel's square,
        // at a sample of pixels.
        double difference = 0;
        double worst = 0;
        int count = 0;
        for (int y = 0; y < area.height(); y += 3) {
            for (int x = 0; x < area.width(); x += 3) {
                // A screen pixel covers a square with sides of 1 / zoom. At zoom 0.25 and x = 3 it
                // runs from 15.3 to 19.3, so columns 15 to 19 count with widths 0.7, 1, 1, 1 and
                // 0.3.
                const double left = 3.3 + x / zoom;
                const double top = 1.7 + y / zoom;
                double sum = 0;
                double weight = 0;
                // Truncation equals rounding down here, as the coordinates are positive. Even at
                // the smallest zoom the last square ends near (2390, 1596), inside the picture.
                for (int row = int(top); row < std::ceil(top + 1 / zoom); ++row) {
                    const double h = std::min(row + 1.0, top + 1 / zoom) - std::max(double(row), top);
                    for (int column = int(left); column < std::ceil(left + 1 / zoom); ++column) {
                        const double w = std::min(column + 1.0, left + 1 / zoom) -
                                         std::max(double(column), left);
                        sum += w * h * qBlue(picture.pixel(column, row));
                        weight += w * h;
                    }
                }
                const double error = std::abs(qBlue(shown.pixel(x, y)) - sum / weight);
                difference += error;
                worst = std::max(worst, error);
                ++count;
            }
        }
        // The reduced copies widen each square by up to one of their own
        // pixels: a little softer than the exact average, never aliased (a
        // sampled line would be off by some 150 where it shows whole).
        EXPECT_LT(difference / count, 8) << "mean difference";
        // The mean would hide a single bad line among 6700 samples, so the largest error has its
        // own limit.
        EXPECT_LT(worst, 60) << "no thin line shown whole or lost";
    }
}

TEST(PictureLayers, AReducedCopyIsMadeInTheBackgroundAndTheLayerRenderedAgainWhenItComes) {
    const QImage picture = ruledPicture(1601, 1203);
    const LayerFrame frame{{0.2, {100, 50}}, {200, 150}, 1};
    PictureLayers settled;
    // A separate object renders the final pixels, so the one under test starts with no copy made.
    const QImage expected = settled.picture(picture, frame, Qt::gray, true);

    PictureLayers layers;
    int arrived = 0;
    layers.setOnCopyReady([&arrived] { ++arrived; });
    (void)layers.picture(picture, frame, Qt::gray);
    // The wait runs the event loop, which lets the notice arrive; ten seconds is only the limit,
    // not the usual duration.
    ASSERT_TRUE(QTest::qWaitFor([&arrived] { return arrived > 0; }, 10000));
    // Picture and frame are unchanged since the first call, so the kept layer has to be dropped
    // because of the copy alone.
    EXPECT_EQ(layers.picture(picture, frame, Qt::gray), expected);
}

TEST(PictureLayers, AtTheFitOfAPictureJustShownTheCopyIsWaitedForRatherThanStoodInFor) {
    const QImage picture = ruledPicture(2403, 1801);
    // The zoom fits the picture's whole width into 300 pixels, and 1801 rows then take about 224.8
    // of the 225. The test before this one shows only part of its picture, and there the copy
    // comes later.
    const LayerFrame fit{{300.0 / 2403, {0, 0}}, {300, 225}, 1};
    PictureLayers settled;
    const QImage expected = settled.picture(picture, fit, Qt::gray, true);

    PictureLayers layers;
    int arrived = 0;
    layers.setOnCopyReady([&arrived] { ++arrived; });
    EXPECT_EQ(layers.picture(picture, fit, Qt::gray), expected) << "the settled pixels at once";
    // Gives a late notice time to arrive before its absence is checked.
    QTest::qWait(50);
    EXPECT_EQ(arrived, 0) << "nothing left to render again";
}

// Noise: a row or column read from the wrong place shows in every level.
QImage noisePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition, and the start value is fixed, so
            // the noise is the same on every run.
            state = state * 1664525u + 1013904223u;
            const int alpha = int(state >> 24);
            // Premultiplied pixels need each colour to be at most alpha: a colour of 200 with
            // alpha 128 is stored as 100.
            line[x] = qRgba(int(state >> 8 & 0xff) * alpha / 255, int(state >> 16 & 0xff) * alpha / 255,
                            int(state & 0xff) * alpha / 255, alpha);
        }
    }
    return picture;
}

// The reference is built by calling halved once per level on the whole image, and each level of
// the pyramid must equal it bit for bit.
TEST(PictureLayers, TheLevelsMadeInBandsAreEachTheHalvingOfTheOneBefore) {
    struct Case {
        // Level first is made beforehand, where 0 means none is; last is the deepest level asked
        // for.
        int width, height, first, last;
    };
    // Odd sizes with a short last band; one level alone and several at once;
    // a pass that starts from a level made before; fewer rows than a band.
    for (const Case& c : {Case{1001, 1203, 0, 5}, Case{777, 515, 0, 1}, Case{640, 481, 2, 4},
                          Case{97, 7, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " levels " << c.first
                                        << " to " << c.last);
        const QImage picture = noisePicture(c.width, c.height);
        PicturePyramid pyramid([] {});
        pyramid.setPicture(picture);
        if (c.first > 0) {
            (void)pyramid.levelNow(c.first);
        }
        ReducedPicture expected{picture.width(), picture.height(), {}};
        // Copying in one piece works because rows of 4-byte pixels have no padding in a QImage.
        expected.pixels.assign(reinterpret_cast<const std::uint32_t*>(picture.constBits()),
                               reinterpret_cast<const std::uint32_t*>(picture.constBits()) +
                                   std::size_t(picture.width()) * picture.height());
        // The deepest level is requested before the others, so that several levels come from one
        // pass. Asking in rising order would make them one at a time.
        const ReducedPicture& deepest = pyramid.levelNow(c.last);
        for (int k = 1; k <= c.last; ++k) {
            expected = halved(expected.view());
            const ReducedPicture& made = k == c.last ? deepest : pyramid.levelNow(k);
            // Sizes come first and stop the test if they differ, since comparing pixels would then
            // say little.
            ASSERT_EQ(made.width, expected.width) << "level " << k;
            ASSERT_EQ(made.height, expected.height) << "level " << k;
            EXPECT_EQ(made.pixels, expected.pixels) << "level " << k;
        }
    }
}

TEST(PictureLayers, TheReducedCopiesTakeAtMostAThirdOfThePicture) {
    // Odd sizes, down to a sixteenth for a small area: each level rounds up.
    const QImage picture = ruledPicture(3001, 2201);
    PicturePyramid pyramid([] {});
    pyramid.setPicture(picture);
    // Halving rounds up at every step: 3001, 1501, 751, 376, 188 across and 2201, 1101, 551, 276,
    // 138 down.
    const ReducedPicture& smallest = pyramid.levelNow(4);
    EXPECT_EQ(smallest.width, 188);
    EXPECT_EQ(smallest.height, 138);
    // The four levels hold 1652601 + 413801 + 103776 + 25944 = 2196122 pixels. Three times that is
    // 6588366, just under the picture's 6605201, so the rounding up still fits within the third.
    EXPECT_LE(pyramid.bytes() * 3, picture.sizeInBytes());
    EXPECT_GT(pyramid.bytes() * 4, picture.sizeInBytes()) << "the four levels";
}

}  // namespace
