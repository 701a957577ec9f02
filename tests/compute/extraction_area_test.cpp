// SPDX-License-Identifier: MIT
#include "extraction_area.h"

#include <gtest/gtest.h>

namespace {

// Checks how an extraction area comes from reference points, from the settings' limits and
// excludes, and from a drag, all on an 800 by 600 picture whose edges lie half a pixel beyond the
// outer pixel centres. The first two tests take their reference points from this helper; the drag
// test needs only two corners.
ReferencePoints frame(double left, double top, double right, double bottom) {
    ReferencePoints p;
    // X-axis start and end along the bottom, Y-axis start and end up the left side.
    p.axisPointX = {0, left, right, left, left, 0, 0};
    // Slots 1 and 2 hold the X axis's ends, 3 and 4 the Y axis's, so points 1 and 3 share the
    // bottom left corner.
    p.axisPointY = {0, bottom, bottom, bottom, top, 0, 0};
    return p;
}

TEST(ExtractionArea, DefaultIsTheReferenceRectangleGrownByThreePixels) {
    struct Row {
        const char* name;
        ReferencePoints points;
        PictureRect expected;
    };
    ReferencePoints missingY = frame(80, 50, 700, 500);
    // A zero X alone is enough for the point to count as not set, though its Y stays 50.
    missingY.axisPointX[4] = 0;
    const Row rows[] = {
        {"frame", frame(80, 50, 700, 500), {77, 47, 703, 503}},
        {"clipped at the picture's edges", frame(1, 2, 798, 598), {-0.5, -0.5, 799.5, 599.5}},
        {"an axis without its second point", missingY, {-0.5, -0.5, 799.5, 599.5}},
        {"no points", ReferencePoints{}, {-0.5, -0.5, 799.5, 599.5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(defaultExtractionArea(row.points, 800, 600), row.expected);
    }
}

TEST(ExtractionArea, LimitsAreUnitedAndExcludesCutOut) {
    ExtractionSettings settings;
    const ExtractionArea byDefault = extractionArea(settings, frame(80, 50, 700, 500), 800, 600);
    // This is exactly the grown area's bottom left corner, 80 - 3 and 500 + 3, so the edges
    // themselves count as inside.
    EXPECT_TRUE(byDefault.contains({77, 503}));
    EXPECT_FALSE(byDefault.contains({76.9, 300}));

    settings.limitAreas = {{10, 10, 20, 20}, {30, 5, 40, 15}};
    settings.excludeAreas = {{12, 12, 14, 14}};
    const ExtractionArea area = extractionArea(settings, frame(80, 50, 700, 500), 800, 600);
    EXPECT_TRUE(area.contains({10, 20}));
    EXPECT_TRUE(area.contains({35, 5}));
    // Inside the bounds checked below, but in the gap between the two limits, x 20 to 30.
    EXPECT_FALSE(area.contains({25, 12}));
    EXPECT_FALSE(area.contains({13, 13}));
    EXPECT_FALSE(area.contains({100, 100}));  // the default no longer applies
    EXPECT_EQ(area.bounds(), (PictureRect{10, 5, 40, 20}));
}

TEST(ExtractionArea, ADragSpansItsCornersClippedToThePicture) {
    struct Row {
        const char* name;
        ViewPoint from;
        ViewPoint to;
        std::optional<PictureRect> expected;
    };
    // Clipping comes before the check for an empty result: a drag ending at x = -1 stops short of
    // the edge at -0.5, so nothing is left.
    const Row rows[] = {
        {"top-left to bottom-right", {10, 20}, {30.5, 40}, PictureRect{10, 20, 30.5, 40}},
        {"bottom-right to top-left", {30.5, 40}, {10, 20}, PictureRect{10, 20, 30.5, 40}},
        {"across the right and bottom edges", {700, 500}, {900, 650},
         PictureRect{700, 500, 799.5, 599.5}},
        {"across the left and top edges", {-40, -3}, {20, 10}, PictureRect{-0.5, -0.5, 20, 10}},
        {"wholly left of the picture", {-40, 10}, {-1, 30}, std::nullopt},
        {"wholly below the picture", {10, 600}, {30, 700}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(draggedArea(row.from, row.to, 800, 600), row.expected);
    }
}

}  // namespace
