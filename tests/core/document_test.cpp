// SPDX-License-Identifier: MIT
#include "document.h"

#include <gtest/gtest.h>

#include "picture_press.h"

namespace {

// Runs the document's own functions with no window: a new picture resets the state, a series
// selection ticks its series, and a press on the picture acts by the current mode. The reset tests
// start from stateWithWork, which fills the fields the reset must clear as well as those it must
// keep, so both sides of the rule show. The press tests start from a default state and set only
// the mode, series or count they need.
DigitizingState stateWithWork() {
    DigitizingState state;
    state.interactionMode = "D";
    state.currentSeries = 3;
    state.sampleCount = {4, 0, 2, 9, 0, 0, 500};
    state.samplePixels[2][6] = 12.5;
    state.seriesName[3] = "run 4";
    state.seriesSaveFlag = {0, 1, 1, 1, 0, 0, 1};
    for (int k = 0; k < 7; ++k) {
        state.points.axisPointX[k] = 10 + k;
        state.points.axisPointY[k] = 20 + k;
    }
    state.settings.XaxisMax = 10;
    state.settings.YLogFlag = 1;
    state.headerText = "header";
    return state;
}

TEST(Document, TheResetClearsCountsAndPointsAndKeepsTheRest) {
    DigitizingState state = stateWithWork();
    resetForNewPicture(state);
    EXPECT_EQ(state.sampleCount, (std::array<int, kSeriesCount>{}));
    EXPECT_EQ(state.points.axisPointX, (std::array<double, 7>{}));
    EXPECT_EQ(state.points.axisPointY, (std::array<double, 7>{}));
    EXPECT_EQ(state.currentSeries, 0);
    // Only series 0 stays ticked, in step with currentSeries going back to 0.
    EXPECT_EQ(state.seriesSaveFlag, (std::array<int, kSeriesCount>{1, 0, 0, 0, 0, 0, 0}));
    // Sampling goes on in series 1 of the new picture; the old picture's
    // rows are gone, so that the arrows cannot bring them back as data.
    EXPECT_EQ(state.interactionMode, "D");
    EXPECT_EQ(state.samplePixels, SamplePixels{});
    EXPECT_EQ(state.seriesName[3], "run 4");
    EXPECT_EQ(state.headerText, "header");
    EXPECT_EQ(state.settings.XaxisMax, 10);
    EXPECT_EQ(state.settings.YLogFlag, 1);
}

TEST(Document, ANewPictureIsHeldOnceWithItsSource) {
    Document document;
    document.state = stateWithWork();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // constBits does not detach a shared QImage, so an equal address later shows that the document
    // holds the same pixels and not a copy.
    const uchar* pixels = picture.constBits();
    PictureSource source;
    source.path = "/pictures/graph.bmp";
    takeNewPicture(document, picture, source);
    EXPECT_EQ(document.picture.constBits(), pixels);
    EXPECT_EQ(document.source.path, "/pictures/graph.bmp");
    EXPECT_EQ(document.state.currentSeries, 0);
    EXPECT_EQ(document.state.sampleCount[3], 0);
}

// Series 4 starts unticked in stateWithWork, so the flag is seen to change from 0 to 1.
TEST(Document, SelectingASeriesTicksIt) {
    DigitizingState state = stateWithWork();
    selectSeries(state, 4);
    EXPECT_EQ(state.currentSeries, 4);
    EXPECT_EQ(state.seriesSaveFlag[4], 1);
    EXPECT_EQ(state.interactionMode, "D");
}

TEST(PicturePress, APressTakesWhatTheModeTakesAndMovesTheMode) {
    DigitizingState state;
    state.interactionMode = "X";
    PressResult press = pressPicture(state, {120, 400.5});
    ASSERT_TRUE(press.edit);
    EXPECT_EQ(state.interactionMode, "X2");
    EXPECT_EQ(state.points.axisPointX[1], 120);
    EXPECT_EQ(state.points.axisPointY[1], 400.5);
    press = pressPicture(state, {500, 401});
    EXPECT_EQ(state.interactionMode, "");
    EXPECT_EQ(state.points.axisPointX[2], 500);

    // The mode is now empty, so this press takes nothing; that is told apart from a refusal, which
    // is kept for a full series.
    press = pressPicture(state, {1, 1});
    EXPECT_FALSE(press.edit);
    EXPECT_FALSE(press.refused);

    state.interactionMode = "D";
    state.currentSeries = 2;
    press = pressPicture(state, {7, 8});
    ASSERT_TRUE(press.edit);
    EXPECT_EQ(state.sampleCount[2], 1);
    // Row 1 is the first sample, and a series has its x in column 2 * series, so series 2 uses
    // column 4.
    EXPECT_EQ(state.samplePixels[1][4], 7);
    EXPECT_EQ(state.interactionMode, "D");
}

TEST(PicturePress, APressOnAFullSeriesIsRefusedAndChangesNothing) {
    DigitizingState state;
    state.interactionMode = "D";
    state.sampleCount[0] = kMaxSamples;
    const PressResult press = pressPicture(state, {7, 8});
    EXPECT_TRUE(press.refused);
    EXPECT_FALSE(press.edit);
    EXPECT_EQ(state.sampleCount[0], kMaxSamples);
    EXPECT_EQ(state.samplePixels[1][0], 0);
    EXPECT_EQ(state.interactionMode, "D");
}

}  // namespace
