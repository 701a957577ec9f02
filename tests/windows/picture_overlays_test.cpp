// SPDX-License-Identifier: MIT
#include "picture_overlays.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <optional>

namespace {

// A bar's length is to its track as the visible part is to the picture, and its start follows the
// origin in the same way. The track is the side less 2 at each end, 296 of 300, and loses 7 more
// when the other bar shows, hence 289 and 189.
TEST(PictureOverlays, ScrollIndicatorsShowWhereTheViewLies) {
    struct Row {
        const char* what;
        PictureView view;
        QSize picture;
        // Empty when the picture fits in that direction or there is no picture.
        std::optional<QRectF> across;
        std::optional<QRectF> down;
    };
    const QSize area(300, 200);
    const Row rows[] = {
        {"the picture fits", {1, {0, 0}}, {300, 200}, {}, {}},
        {"no picture", {1, {0, 0}}, {}, {}, {}},
        // Wider only: the bar along the bottom spans the whole width less 2 a side.
        {"a third across, at the left", {1, {0, 0}}, {900, 200}, QRectF(2, 193, 296.0 / 3, 4), {}},
        {"a third across, at the right", {1, {600, 0}}, {900, 200},
         QRectF(2 + 2 * 296.0 / 3, 193, 296.0 / 3, 4), {}},
        // Both: each bar leaves room for the other's track.
        {"both, from the top-left corner", {2, {0, 0}}, {300, 200}, QRectF(2, 193, 289.0 / 2, 4),
         QRectF(293, 2, 4, 189.0 / 2)},
        // A long picture keeps a bar at least 8 pixels long.
        {"a very tall picture", {1, {0, 50000}}, {300, 100000}, {},
         QRectF(293, 2 + 0.5 * 196, 4, 8)},
        // Within the margin beyond the edge, the bar stops at the track's end.
        {"beyond the left edge", {1, {-16, 0}}, {900, 200}, QRectF(2, 193, 296.0 * 284 / 900, 4),
         {}},
    };
    // Two rows show the limits. For the very tall picture 196 * 200 / 100000 would be 0.4 pixels,
    // so the length is raised to 8. With the origin at -16 only 284 of the 300 columns show
    // picture, and the bar is shortened to match.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const ScrollIndicators shown = scrollIndicators(r.view, r.picture, area);
        // Presence is asserted first, because the checks below dereference the optionals.
        ASSERT_EQ(shown.across.has_value(), r.across.has_value());
        ASSERT_EQ(shown.down.has_value(), r.down.has_value());
        if (r.across) {
            EXPECT_NEAR(shown.across->x(), r.across->x(), 1e-9);
            EXPECT_NEAR(shown.across->width(), r.across->width(), 1e-9);
            EXPECT_EQ(shown.across->y(), r.across->y());
            EXPECT_EQ(shown.across->height(), r.across->height());
        }
        if (r.down) {
            EXPECT_EQ(shown.down->x(), r.down->x());
            EXPECT_NEAR(shown.down->y(), r.down->y(), 1e-9);
            EXPECT_NEAR(shown.down->height(), r.down->height(), 1e-9);
        }
    }
}

// The loupe is a square of 186, 8 pixels from the edges, showing 31 x 31 pixels six times
// enlarged. In an area of 825 x 609 its left edge is therefore at 8 or 631 and its top at 8 or
// 415.
TEST(PictureOverlays, TheLoupeTakesTheCornerFarthestFromThePointer) {
    struct Row {
        QPointF at;
        QRect loupe;
        QRect source;  // the part of the area magnified
        QRect target;  // where it shows in the loupe
    };
    const QSize area(825, 609);
    const Row rows[] = {
        // Top-left quarter: the loupe goes to the bottom-right corner.
        {{100, 100}, {631, 415, 186, 186}, {85, 85, 31, 31}, {631, 415, 186, 186}},
        {{700.5, 100}, {8, 415, 186, 186}, {685, 85, 31, 31}, {8, 415, 186, 186}},
        {{100, 500}, {631, 8, 186, 186}, {85, 485, 31, 31}, {631, 8, 186, 186}},
        {{800, 600}, {8, 8, 186, 186}, {785, 585, 31, 24}, {8, 8, 186, 144}},
        // At the corner only the area's part is magnified, in its place within the loupe.
        {{3, 2}, {631, 415, 186, 186}, {0, 0, 19, 18}, {631 + 12 * 6, 415 + 13 * 6, 114, 108}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.at.x() << "," << r.at.y());
        EXPECT_EQ(loupeRect(r.at, area), r.loupe);
        // The source reaches 15 pixels to each side of the pointer's pixel and is cut at the
        // area's edge. At (3, 2) it would start at (-12, -13), so 19 x 18 pixels remain, and the
        // target moves in by 72 and 78 to keep the pointer's pixel in the middle of the loupe.
        const LoupeSource part = loupeSource(r.at, area);
        EXPECT_EQ(part.source, r.source);
        EXPECT_EQ(part.target, r.target);
    }
}

TEST(PictureOverlays, TheCrossHairLeavesAGapAroundItsPixel) {
    // The position is rounded down to pixel (50, 20). The arms come in the order left, right, up,
    // down, each 9 long, with 3 free pixels between arm and centre.
    const std::array<QRect, 4> arms = crossArms({50.7, 20.2});
    EXPECT_EQ(arms[0], QRect(38, 20, 9, 1));
    EXPECT_EQ(arms[1], QRect(54, 20, 9, 1));
    EXPECT_EQ(arms[2], QRect(50, 8, 1, 9));
    EXPECT_EQ(arms[3], QRect(50, 24, 1, 9));
    const QRect around = crossRect({50.7, 20.2});
    // 12 pixels to each side and the centre make 25.
    EXPECT_EQ(around, QRect(38, 8, 25, 25));
    // The rectangle has to enclose every arm, or repainting it would leave parts of an old cross
    // behind; the centre pixel stays uncovered so that its colour can be seen.
    for (const QRect& arm : arms) {
        EXPECT_TRUE(around.contains(arm));
        EXPECT_FALSE(arm.contains(50, 20));
    }
}

// An overlay that fills its rectangle, to see the order of painting.
class Fill final : public PictureOverlay {
public:
    Fill(QRect rect, QColor colour, bool follows) : rect_(rect), colour_(colour), follows_(follows) {}
    bool followsPointer() const override { return follows_; }
    QRegion region(const OverlayScene&) const override { return rect_; }
    void paint(QPainter& painter, const OverlayScene&) const override {
        // Changes the painter on purpose, so that the test can tell whether paint restores the
        // state between overlays.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect_, colour_);
    }

private:
    QRect rect_;
    QColor colour_;
    bool follows_;
};

TEST(PictureOverlays, AddedOverlaysGoBeneathOrOnTopInTheirOrder) {
    PictureOverlays overlays;
    // Without a place an overlay goes on top. The red one fills the whole image and hides whatever
    // is painted beneath it, even what is added later.
    overlays.add(std::make_unique<Fill>(QRect(0, 0, 4, 4), Qt::red, true));
    overlays.add(std::make_unique<Fill>(QRect(0, 0, 2, 2), Qt::green, false),
                 PictureOverlays::Place::Beneath);
    overlays.add(std::make_unique<Fill>(QRect(2, 2, 2, 2), Qt::blue, false),
                 PictureOverlays::Place::Beneath);
    overlays.add(std::make_unique<Fill>(QRect(3, 3, 1, 1), Qt::yellow, false));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    overlays.paint(painter, {});
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver)
        << "each overlay's painter state is restored";
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red)) << "beneath the first added on top";
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::yellow));
    // Only the red overlay follows the pointer, so the region is its rectangle alone.
    EXPECT_EQ(overlays.pointerRegion({}), QRegion(0, 0, 4, 4)) << "only those that follow";
}

}  // namespace
