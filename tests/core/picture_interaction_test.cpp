// SPDX-License-Identifier: MIT
#include "main_window_fixture.h"

namespace {

// A window with a white picture loaded, so every mark shows on white.
class PictureInteractionTest : public MainWindowTest {
protected:
    void SetUp() override {
        open();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test probes
        // the pixels of a window without its white picture.
        ASSERT_TRUE(window().loadPictureFile(pictureFile("white.bmp", {800, 600}, Qt::white)));
    }

    // Clicks the points in the order given. They count as samples only in the sampling mode, so
    // the tests click command5 first; in an empty series the n-th point then lands in row n.
    void sample(std::initializer_list<QPointF> points) {
        for (QPointF p : points) {
            clickPicture(p);
        }
    }
};

TEST_F(PictureInteractionTest, SettingTheXAxisDrawsItsPointsTextsAndLine) {
    click(d().command3);
    clickPicture({100.5, 300.25});
    EXPECT_EQ(state().points.axisPointX[1], 100.5) << "fractions are kept";
    EXPECT_EQ(state().points.axisPointY[1], 300.25);
    // The circle has a radius of 4, so 100.5 + 4 = 104.5 is on its right edge, while x 101 in the
    // next check is inside it.
    EXPECT_TRUE(isBlue(pixel(104.5, 300))) << "reference circle";
    EXPECT_EQ(pixel(101, 300), QColor(Qt::white)) << "circles are not filled";
    EXPECT_EQ(pixel(300, 300), QColor(Qt::white)) << "no line before the second point";
    clickPicture({500, 300});

    // This probes the top of the circle, 300 - 4 = 296. Its left edge at (496, 300) lies on the
    // axis line and would be blue without a circle too.
    EXPECT_TRUE(isBlue(pixel(500, 296))) << "second reference circle";
    EXPECT_TRUE(isBlue(pixel(300, 300))) << "the axis line";
    // "Xmin" and "Xmax" have their top-left corner 10 pixels below their points.
    EXPECT_GT(darkPixels({101, 310, 12, 8}), 5) << "the X of Xmin";
    EXPECT_GT(darkPixels({500, 310, 12, 8}), 5) << "the X of Xmax";
    // The rectangle covers x 60 to 99 and takes in the left edge of the first circle near x 96, so
    // a count of 0 also needs blue mark pixels not to count as dark.
    EXPECT_EQ(darkPixels({60, 290, 40, 45}), 0) << "nothing left of the text";
    EXPECT_EQ(darkPixels({100, 303, 60, 7}), 0) << "nothing above the text";
    EXPECT_EQ(d().picture1->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PictureInteractionTest, YAxisTextsStartFortyPixelsLeftOfTheirPoints) {
    click(d().command4);
    // Pixel y grows downwards, so the first point, Ymin, has the larger y.
    clickPicture({200, 500});
    clickPicture({200, 100});
    EXPECT_TRUE(isBlue(pixel(200, 300))) << "the axis line";
    EXPECT_TRUE(isBlue(pixel(196, 500))) << "reference circle";
    // Their texts start 40 pixels to the left, at the height of the point.
    EXPECT_GT(darkPixels({160, 500, 4, 8}), 2) << "the Y of Ymin";
    EXPECT_GT(darkPixels({160, 100, 4, 8}), 2) << "the Y of Ymax";
    EXPECT_EQ(darkPixels({140, 480, 19, 40}), 0) << "nothing left of the text";
    EXPECT_EQ(darkPixels({160, 490, 38, 9}), 0) << "nothing above the text";
}

TEST_F(PictureInteractionTest, SamplesAreCirclesJoinedByLinesInTheCurrentSeries) {
    click(d().option1[1]);
    click(d().command5);
    clickPicture({100, 100});
    clickPicture({200, 100}, Qt::RightButton);  // any button takes a sample
    clickPicture({200, 200});

    EXPECT_EQ(state().sampleCount[1], 3);
    EXPECT_EQ(d().check1[1]->text(), "   3");
    // Rows count from 1, and a series has its x in column 2 * index and its y in the column after
    // it: index 1 gives columns 2 and 3.
    EXPECT_EQ(state().samplePixels[2][2], 200);
    EXPECT_EQ(state().samplePixels[2][3], 100);
    for (QPointF p : {QPointF(100, 100), QPointF(200, 100), QPointF(200, 200)}) {
        EXPECT_TRUE(isRed(pixel(p.x() - 4, p.y()))) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(isRed(pixel(150, 100))) << "line from 1 to 2";
    EXPECT_TRUE(isRed(pixel(200, 150))) << "line from 2 to 3";
    // A closed outline would pass through (150, 150), the midpoint between (200, 200) and (100,
    // 100).
    EXPECT_EQ(pixel(150, 150), QColor(Qt::white)) << "no line from 3 back to 1";
}

TEST_F(PictureInteractionTest, UndoAndRedoStepThroughTheStoredRows) {
    click(d().command5);
    sample({{100, 100}, {200, 100}, {300, 100}});

    click(d().command10);
    EXPECT_EQ(state().sampleCount[0], 2);
    EXPECT_EQ(d().check1[0]->text(), "   2");
    // (296, 100) is on the third circle's left edge and also on the line from the second sample,
    // so white means that both are gone.
    EXPECT_EQ(pixel(296, 100), QColor(Qt::white)) << "the third sample is no longer drawn";
    EXPECT_TRUE(isRed(pixel(196, 100)));

    click(d().command8);
    EXPECT_EQ(state().sampleCount[0], 3);
    EXPECT_TRUE(isRed(pixel(296, 100))) << "back at its old position";

    click(d().command10);
    clickPicture({300, 300});
    EXPECT_EQ(state().sampleCount[0], 3);
    EXPECT_EQ(state().samplePixels[3][1], 300) << "a new click replaces the row taken back";

    // Four undos meet three samples: the last one finds the count at 0 and must not take it below.
    for (int i = 0; i < 4; ++i) {
        click(d().command10);
    }
    EXPECT_EQ(state().sampleCount[0], 0);
    EXPECT_EQ(d().check1[0]->text(), "   0") << "written also when nothing was taken back";
    click(d().command8);
    EXPECT_EQ(state().sampleCount[0], 0) << "redo cannot start from an empty series";
    EXPECT_EQ(d().check1[0]->text(), "   0");
    EXPECT_EQ(pixel(96, 100), QColor(Qt::white)) << "the first sample stays taken back";
}

TEST_F(PictureInteractionTest, RedoBringsBackOnlySamplesTakenOnThisPicture) {
    click(d().command5);
    // The middle point lies off the straight line between the other two, so its circle's left edge
    // at (196, 150) can stand for row 2 in the probes below.
    sample({{100, 100}, {200, 150}, {300, 100}});
    click(d().command8);
    EXPECT_EQ(state().sampleCount[0], 3) << "no fourth row was ever taken";
    EXPECT_EQ(d().check1[0]->text(), "   3");

    ASSERT_TRUE(window().loadPictureFile(pictureFile("again.bmp", {800, 600}, Qt::white)));
    EXPECT_EQ(state().sampleCount[0], 0);
    // The empty text tells a series reset by a load from one undone down to nothing, which reads "
    // 0".
    EXPECT_EQ(d().check1[0]->text(), "");
    EXPECT_EQ(pixel(196, 150), QColor(Qt::white));
    EXPECT_EQ(state().interactionMode, "D") << "sampling goes on in the new picture";
    clickPicture({120, 400});
    click(d().command8);
    // A redo that trusted the old rows would raise the count to 2 and draw (200, 150) again.
    EXPECT_EQ(state().sampleCount[0], 1) << "the earlier picture's row 2 is not this one's";
    EXPECT_EQ(pixel(196, 150), QColor(Qt::white));
}

TEST_F(PictureInteractionTest, AFullSeriesRefusesFurtherSamplesWithoutHarm) {
    click(d().command5);
    for (int i = 1; i <= kMaxSamples; ++i) {
        // With 500 samples x runs from 11 to 510 and y, by integer division, from 10 to 260, so
        // each click falls inside the 800 x 600 picture.
        clickPicture({double(i % 700 + 10), double(i / 2 + 10)});
    }
    ASSERT_EQ(state().sampleCount[0], kMaxSamples);
    const DigitizingState full = state();

    clickPicture({700, 500});
    click(d().command8);
    EXPECT_EQ(state().sampleCount, full.sampleCount);
    EXPECT_EQ(state().samplePixels, full.samplePixels);
    EXPECT_EQ(d().check1[0]->text(), "   500");
    EXPECT_EQ(state().interactionMode, "D");
    EXPECT_TRUE(messages.empty());

    click(d().command10);
    EXPECT_EQ(state().sampleCount[0], kMaxSamples - 1);
    click(d().command8);
    EXPECT_EQ(state().sampleCount[0], kMaxSamples) << "redo up to the limit still works";
}

TEST_F(PictureInteractionTest, ChangingTheSeriesShowsOnlyItsSamplesAndTheAxes) {
    setAxes({100, 500}, {600, 500}, {100, 500}, {100, 100});
    click(d().command5);
    sample({{300, 300}, {400, 300}});
    click(d().option1[1]);
    EXPECT_EQ(pixel(296, 300), QColor(Qt::white)) << "series 1's samples vanish";
    EXPECT_TRUE(isBlue(pixel(350, 500))) << "X axis line";
    EXPECT_TRUE(isBlue(pixel(100, 300))) << "Y axis line";
    EXPECT_EQ(state().interactionMode, "D") << "the mode stays";
    clickPicture({200, 200});
    EXPECT_EQ(state().sampleCount[1], 1) << "clicks go to the newly selected series";
    click(d().option1[0]);
    EXPECT_TRUE(isRed(pixel(296, 300)));
    // (196, 200) is the left edge of the circle that series 2 got at (200, 200).
    EXPECT_EQ(pixel(196, 200), QColor(Qt::white));
}

// The example calibration: X from (100, 400) to (500, 400) valued 0 to 10,
// Y from (100, 400) to (100, 100) valued 0 to 30, patterns "0.00" and "0.0".
class ReadoutTest : public MainWindowTest {
protected:
    void SetUp() override { open(start()); }
    static StartupData start() {
        StartupData data = firstStart();
        data.settings = {0, 10, 0, 30, 3, 4, 0, 0};
        return data;
    }
};

TEST_F(ReadoutTest, ShowsBothValuesUnderThePointer) {
    movePointer({300, 250});
    EXPECT_EQ(d().label1->text(), "0.00") << "no readout before the axes are set";
    EXPECT_EQ(d().label2->text(), "0.0");

    setAxes({100, 400}, {500, 400}, {100, 400}, {100, 100});
    movePointer({300, 250});
    // X is (300 - 100) / (500 - 100) * 10 = 5. Y is measured upwards from 400: (400 - 250) / (400
    // - 100) * 30 = 15.
    EXPECT_EQ(d().label1->text(), "5.00");
    EXPECT_EQ(d().label2->text(), "15.0");
    movePointer({500, 100});
    EXPECT_EQ(d().label1->text(), "10.00");
    EXPECT_EQ(d().label2->text(), "30.0");
}

TEST_F(ReadoutTest, StaysWhileAnAxisHasItsTwoPointsAtOneCoordinate) {
    struct Case {
        const char* name;
        QPointF xStart, xEnd, yStart, yEnd;
    };
    const Case cases[] = {
        {"X points share x", {100, 400}, {100, 300}, {100, 400}, {100, 100}},
        {"Y points share y", {100, 400}, {500, 400}, {100, 400}, {300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case starts with no axis points and with the untouched readout
        // texts.
        open(start());
        setAxes(c.xStart, c.xEnd, c.yStart, c.yEnd);
        movePointer({300, 250});
        // In the first case the X span is 100 - 100 = 0, which cannot be divided by. The Y axis is
        // usable there, yet its readout stays as well: one bad axis holds back both.
        EXPECT_EQ(d().label1->text(), "0.00");
        EXPECT_EQ(d().label2->text(), "0.0");
    }
}

}  // namespace
