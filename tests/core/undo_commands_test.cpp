// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTest>

#include "main_window_fixture.h"

namespace {

// Clicks and types on a real window with a plain white picture, then walks the steps back and
// forth with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. Results are read from the sample counts and axis
// points, the widgets and the painted pixels, where white means that a mark is gone. Keys go to
// the widget with the focus, which lets a text box take them before the window does.
class UndoCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(window().loadPictureFile(pictureFile("white.bmp", {800, 600}, Qt::white)));
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                               : &window(),
                        key, modifiers);
    }
};

TEST_F(UndoCommandsTest, UndoAndRedoWalkTheStepsAcrossSeriesAndKeepTheMode) {
    click(d().command5);
    clickPicture({100, 100});
    clickPicture({200, 100});
    click(d().option1[2]);
    clickPicture({300, 300});
    ASSERT_EQ(state().interactionMode, "D");

    key(Qt::Key_Z);
    EXPECT_EQ(state().sampleCount[2], 0);
    EXPECT_EQ(d().check1[2]->text(), "   0");
    key(Qt::Key_Z);
    EXPECT_EQ(state().sampleCount[0], 1);
    EXPECT_EQ(state().currentSeries, 0) << "the undone sample's series is current";
    EXPECT_TRUE(d().option1[0]->isChecked());
    EXPECT_EQ(d().check1[0]->text(), "   1");
    // The mark of the sample at (200, 100) covers this point four pixels to its left, so white
    // shows that it was erased.
    EXPECT_EQ(pixel(196, 100), QColor(Qt::white));
    EXPECT_EQ(state().interactionMode, "D");

    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state().sampleCount[0], 2);
    EXPECT_TRUE(isRed(pixel(196, 100)));
    key(Qt::Key_Y);
    EXPECT_EQ(state().sampleCount[2], 1);
    EXPECT_EQ(state().currentSeries, 2);
    EXPECT_TRUE(isRed(pixel(296, 300)));

    key(Qt::Key_Z);
    clickPicture({400, 400});  // drops the redo of the sample at (300, 300)
    key(Qt::Key_Y);
    EXPECT_EQ(state().sampleCount[2], 1);
    // Rows count samples from 1 and each series has an x and a y column, so series 3 uses columns
    // 4 and 5. This is the y of the press at (400, 400); a redo would have added a second sample.
    EXPECT_EQ(state().samplePixels[1][5], 400);
}

TEST_F(UndoCommandsTest, EachAxisPressAndEachArrowStepThatCountsIsOneStep) {
    click(d().command3);
    clickPicture({100, 500});
    clickPicture({700, 500});
    click(d().command5);
    clickPicture({150, 200});
    clickPicture({250, 200});
    // From here the count of series 1 goes 2, 1, 2, 1, 0: four steps.
    click(d().command10);
    click(d().command8);
    click(d().command10);
    click(d().command10);
    click(d().command10);  // at 0: changes nothing, so no step
    click(d().command8);   // nor does the forward arrow at 0
    ASSERT_EQ(state().sampleCount[0], 0);

    // Undoing the four arrow steps from the last to the first gives back the count before each: 1,
    // 2, 1, 2.
    for (const int count : {1, 2, 1, 2}) {
        key(Qt::Key_Z);
        EXPECT_EQ(state().sampleCount[0], count) << "an arrow step undone";
    }
    key(Qt::Key_Z);
    EXPECT_EQ(state().sampleCount[0], 1) << "the second sample undone";
    key(Qt::Key_Z);
    EXPECT_EQ(state().sampleCount[0], 0) << "the sample undone";
    key(Qt::Key_Z);
    EXPECT_EQ(state().points.axisPointX[2], 0) << "the second axis press undone";
    EXPECT_EQ(state().points.axisPointX[1], 100) << "the first stays";
    key(Qt::Key_Z);
    EXPECT_EQ(state().points.axisPointX[1], 0);
    // Eight undos used up four arrow steps, two samples and two axis presses, so the buttons that
    // switch the mode added no step.
    EXPECT_FALSE(window().history().canUndo());
}

TEST_F(UndoCommandsTest, ATextBoxWithTheFocusUndoesItsOwnTyping) {
    click(d().command5);
    clickPicture({100, 100});
    d().text6->setFocus();
    QTest::keyClicks(d().text6, "abc");
    key(Qt::Key_Z);
    EXPECT_EQ(d().text6->text(), "");
    // The sample is still there, so the key did not reach the window's own history.
    EXPECT_EQ(state().sampleCount[0], 1);
    key(Qt::Key_Y);
    EXPECT_EQ(d().text6->text(), "abc");
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state().sampleCount[0], 1);
}

TEST_F(UndoCommandsTest, ANewPictureStartsWithNoHistory) {
    click(d().command5);
    clickPicture({100, 100});
    ASSERT_TRUE(window().loadPictureFile(pictureFile("next.bmp", {800, 600}, Qt::white)));
    key(Qt::Key_Z);
    EXPECT_EQ(state().sampleCount[0], 0);
    // The old sample's x of 100 must not come back, neither by the undo nor by the redo below.
    EXPECT_EQ(state().samplePixels[1][0], 0);
    key(Qt::Key_Y);
    EXPECT_EQ(state().sampleCount[0], 0);
}

}  // namespace
