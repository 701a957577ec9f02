// SPDX-License-Identifier: MIT
#include "picture_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The main window's area with a picture of 3000 x 2200 pixels.
constexpr ViewExtent kLarge{3000, 2200, 825, 609};
// A picture that fits the area at actual size.
constexpr ViewExtent kSmall{800, 600, 825, 609};

TEST(PictureView, MapsAreaPositionsToPicturePositionsAndBack) {
    struct Row {
        PictureView view;
        ViewPoint area;
        ViewPoint picture;
    };
    const Row rows[] = {
        // Actual size from the top-left corner: the identity.
        {{1, {0, 0}}, {0, 0}, {0, 0}},
        {{1, {0, 0}}, {412.5, 300.25}, {412.5, 300.25}},
        // Scrolled: the origin is added.
        {{1, {2000, 1500}}, {10, 20}, {2010, 1520}},
        // Zoom 4: one screen pixel is a quarter of a picture pixel.
        {{4, {2800, 2100}}, {1, 3}, {2800.25, 2100.75}},
        {{4, {2800, 2100}}, {801, 543}, {3000.25, 2235.75}},
        // Below actual size, and a negative origin within the margin.
        {{0.25, {-8, -4}}, {100, 60}, {392, 236}},
        {{16, {10.5, 20.25}}, {8, 4}, {11, 20.5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "zoom " << r.view.zoom << " origin " << r.view.origin.x << ","
                     << r.view.origin.y << " area " << r.area.x << "," << r.area.y);
        EXPECT_EQ(pictureAt(r.view, r.area), r.picture);
        EXPECT_EQ(areaAt(r.view, r.picture), r.area);
    }
}

TEST(PictureView, APressTakesTheCentreOfItsScreenPixelInThePictureNumbering) {
    struct Row {
        PictureView view;
        ViewPoint area;
        ViewPoint point;
    };
    const Row rows[] = {
        // At actual size the point is the area position plus the origin.
        {{1, {0, 0}}, {0, 0}, {0, 0}},
        {{1, {2000, 1500}}, {10, 20.25}, {2010, 1520.25}},
        // Zoom 4: screen pixel 1 is the second quarter of picture pixel 2800,
        // whose centre is 2800; the middle of that quarter lies 1/8 before it.
        {{4, {2800, 2100}}, {1, 3}, {2799.875, 2100.375}},
        {{4, {2800, 2100}}, {2, 0}, {2800.125, 2099.625}},
        // Zoom 16: pixel 8 of 16 lies just past the centre.
        {{16, {10, 20}}, {8, 7}, {10.03125, 19.96875}},
        // Below actual size a screen pixel spans four picture pixels: the
        // point is the middle of them.
        {{0.25, {-8, -4}}, {100, 60}, {393.5, 237.5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << r.view.zoom << " area " << r.area.x << ","
                                        << r.area.y);
        EXPECT_EQ(pointAt(r.view, r.area), r.point);
        EXPECT_EQ(areaOfPoint(r.view, r.point), r.area) << "and back";
    }
}

TEST(PictureView, TheZoomRangeStartsAtTheFitForLargePicturesOnly) {
    EXPECT_DOUBLE_EQ(minimumZoom(kLarge), 825.0 / 3000.0) << "the width decides";
    EXPECT_DOUBLE_EQ(minimumZoom({1000, 6000, 825, 609}), 609.0 / 6000.0) << "the height decides";
    EXPECT_EQ(minimumZoom(kSmall), 1) << "a picture that fits is never shown smaller";
    EXPECT_EQ(minimumZoom({825, 609, 825, 609}), 1);
    EXPECT_EQ(minimumZoom({0, 0, 825, 609}), 1) << "no picture";
}

TEST(PictureView, TheFittedViewShowsTheWholePictureCentred) {
    struct Row {
        ViewExtent extent;
        PictureView fitted;
    };
    const Row rows[] = {
        // The width decides; the height left over is shared above and below.
        {kLarge, {825.0 / 3000, {0, (2200 - 609 / (825.0 / 3000)) / 2}}},
        // The height decides; the room is left and right.
        {{1000, 6000, 825, 609}, {609.0 / 6000, {(1000 - 825 / (609.0 / 6000)) / 2, 0}}},
        // Fits at actual size: top-left, as a picture that fits opens.
        {kSmall, {}},
        {{0, 0, 825, 609}, {}},
    };
    for (const Row& r : rows) {
        const PictureView fitted = fittedView(r.extent);
        SCOPED_TRACE(testing::Message() << r.extent.pictureWidth << " x " << r.extent.pictureHeight);
        EXPECT_DOUBLE_EQ(fitted.zoom, r.fitted.zoom);
        EXPECT_DOUBLE_EQ(fitted.origin.x, r.fitted.origin.x);
        EXPECT_DOUBLE_EQ(fitted.origin.y, r.fitted.origin.y);
        // The whole picture lies within the area, touching two opposite edges.
        const ViewPoint topLeft = areaAt(fitted, {0, 0});
        const ViewPoint bottomRight = areaAt(fitted, {r.extent.pictureWidth, r.extent.pictureHeight});
        EXPECT_GE(topLeft.x, -1e-9);
        EXPECT_GE(topLeft.y, -1e-9);
        EXPECT_LE(bottomRight.x, r.extent.areaWidth + 1e-9);
        EXPECT_LE(bottomRight.y, r.extent.areaHeight + 1e-9);
        if (fitted.zoom < 1) {
            EXPECT_NEAR(topLeft.x + bottomRight.x, r.extent.areaWidth, 1e-9) << "centred";
            EXPECT_NEAR(topLeft.y + bottomRight.y, r.extent.areaHeight, 1e-9) << "centred";
        }
    }
}

TEST(PictureView, StaysWithinThePicturesExtentAndTheMargin) {
    struct Row {
        const char* name;
        ViewExtent extent;
        PictureView view;
        PictureView clamped;
    };
    const double fit = 825.0 / 3000.0;
    const Row rows[] = {
        {"inside stays", kLarge, {2, {100, 200}}, {2, {100, 200}}},
        {"left and top margin", kLarge, {2, {-100, -100}}, {2, {-8, -8}}},
        {"right and bottom margin",
         kLarge,
         {1, {5000, 5000}},
         {1, {3000 + 16 - 825, 2200 + 16 - 609}}},
        {"zoom 4 at the far corner",
         kLarge,
         {4, {9999, 9999}},
         {4, {3004 - 825 / 4.0, 2204 - 609 / 4.0}}},
        {"zoom above 16", kLarge, {40, {10, 10}}, {16, {10, 10}}},
        {"zoom below the fit, centred down", kLarge, {0.01, {50, 50}}, {fit, {0, (2200 - 609 / fit) / 2}}},
        // Just above the fit both directions keep their margin.
        {"near the fit, scrolled sideways", kLarge, {0.3, {-500, 30}}, {0.3, {-16 / 0.3, 30}}},
        {"a small picture is pinned", kSmall, {1, {30, -30}}, {1, {0, 0}}},
        {"a small picture zoomed", kSmall, {2, {-30, 9999}}, {2, {-8, 600 + 8 - 609 / 2.0}}},
        {"no picture", {0, 0, 825, 609}, {3, {30, 30}}, {3, {0, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const PictureView got = clampedView(r.view, r.extent);
        EXPECT_DOUBLE_EQ(got.zoom, r.clamped.zoom);
        EXPECT_DOUBLE_EQ(got.origin.x, r.clamped.origin.x);
        EXPECT_DOUBLE_EQ(got.origin.y, r.clamped.origin.y);
    }
}

TEST(PictureView, ZoomingKeepsThePointUnderTheFixedPosition) {
    struct Row {
        PictureView view;
        double zoom;
        ViewPoint fixed;
    };
    const Row rows[] = {
        {{1, {0, 0}}, 2, {400, 300}},
        {{2, {1000, 800}}, 4, {10, 600}},
        {{4, {1500, 1000}}, 1, {824, 0}},
        {{16, {1500.0625, 1000.5}}, 11.3137, {413, 207}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << r.view.zoom << " -> " << r.zoom);
        const PictureView zoomed = zoomedAround(r.view, r.zoom, r.fixed, kLarge);
        EXPECT_EQ(zoomed.zoom, r.zoom);
        const ViewPoint before = pictureAt(r.view, r.fixed);
        const ViewPoint after = pictureAt(zoomed, r.fixed);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
    // Near the corner the clamping wins over the fixed point.
    const PictureView atCorner = zoomedAround({1, {0, 0}}, 0.5, {0, 0}, kLarge);
    EXPECT_EQ(atCorner, (PictureView{0.5, {0, 0}}));
    // The zoom itself is clamped to the range.
    EXPECT_EQ(zoomedAround({8, {0, 0}}, 64, {0, 0}, kLarge).zoom, kMaxZoom);
}

TEST(PictureView, ScrollsInScreenPixels) {
    EXPECT_EQ(scrolledBy({4, {100, 100}}, {40, -20}, kLarge), (PictureView{4, {110, 95}}));
    EXPECT_EQ(scrolledBy({1, {0, 0}}, {-40, -40}, kLarge), (PictureView{1, {-16, -16}}));
    EXPECT_EQ(scrolledBy({1, {0, 0}}, {40, 40}, kSmall), (PictureView{1, {0, 0}}))
        << "a picture that fits does not scroll";
}

TEST(PictureView, ZoomLevelsAreHalfPowersOfTwo) {
    struct Row {
        double zoom;
        int steps;
        double level;
    };
    const double r2 = std::sqrt(2.0);
    const Row rows[] = {
        {1, 1, r2},
        {1, 2, 2},
        {1, 4, 4},
        {1, -2, 0.5},
        {r2, 1, 2},
        {4, 4, 16},
        {16, -8, 1},
        {1, 0, 1},
        // From between levels: the first step goes to the next level.
        {0.3, 1, r2 / 4},
        {0.3, -1, 0.25},
        {1.5, 1, 2},
        {1.5, -1, r2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.zoom << " by " << r.steps);
        EXPECT_DOUBLE_EQ(zoomLevel(r.zoom, r.steps), r.level);
    }
    EXPECT_EQ(zoomLevel(1, 4), 4) << "whole powers are exact";
    EXPECT_EQ(zoomLevel(zoomLevel(1, 3), 1), 4);
}

}  // namespace
