// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "main_window_fixture.h"
#include "transform.h"

namespace {

class PointEditingTest : public MainWindowTest {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(window().loadPictureFile(pictureFile("white.bmp", {800, 600}, Qt::white)));
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* area = d().picture1;
        QMouseEvent event(type, at, area->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(area, &event);
    }

    // Ctrl + press at `from`, the drag through `to`, the release there.
    void ctrlDrag(QPointF from, QPointF to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::NoModifier);
    }

    ViewPoint row(int series, int r) const {
        return {state().samplePixels[r][2 * series], state().samplePixels[r][2 * series + 1]};
    }
};

TEST_F(PointEditingTest, ASampleDraggedKeepsItsOffsetFromThePointerAndIsOneStep) {
    click(d().command5);
    clickPicture({100, 100});
    clickPicture({200, 100});
    clickPicture({300, 100});

    send(QEvent::MouseButtonPress, {203.25, 104}, Qt::LeftButton);
    send(QEvent::MouseMove, {253.25, 154.5}, Qt::LeftButton);
    EXPECT_EQ(row(0, 2), (ViewPoint{250, 150.5})) << "moved while dragging";
    EXPECT_TRUE(isRed(pixel(246, 150.5)));
    EXPECT_TRUE(isRed(pixel(275, 125))) << "the line to the next sample follows";
    EXPECT_EQ(pixel(196, 100), QColor(Qt::white));
    send(QEvent::MouseButtonRelease, {253.25, 154.5}, Qt::NoButton);

    EXPECT_EQ(state().sampleCount[0], 3) << "no sample taken by the Ctrl + press";
    EXPECT_EQ(state().interactionMode, "D");
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(row(0, 2), (ViewPoint{200, 100})) << "the whole drag is one step";
    EXPECT_EQ(state().sampleCount[0], 3);
    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(row(0, 2), (ViewPoint{250, 150.5}));

    // Beyond 8 screen pixels of every mark, or without Ctrl, a press means
    // what it always did.
    clickPicture({209, 100});
    EXPECT_EQ(state().sampleCount[0], 4);
    EXPECT_EQ(row(0, 4), (ViewPoint{209, 100}));
    send(QEvent::MouseButtonPress, {300, 100}, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, {300, 100}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(state().sampleCount[0], 5);
}

TEST_F(PointEditingTest, AMovedReferencePointRecalibratesAtOnce) {
    typeInto(d().text1, "0");
    typeInto(d().text2, "30");
    setAxes({100, 500}, {500, 500}, {100, 500}, {100, 100});
    click(d().command5);
    clickPicture({300, 300});
    click(d().command5);  // idle: the move works in every mode
    const double before = sampleXValue(state().settings, state().points, state().samplePixels, 0, 1);
    ASSERT_DOUBLE_EQ(before, 15);

    ctrlDrag({497, 500}, {697, 500});
    EXPECT_EQ(state().points.axisPointX[2], 700);
    EXPECT_TRUE(isBlue(pixel(696, 500)));
    const double after = sampleXValue(state().settings, state().points, state().samplePixels, 0, 1);
    EXPECT_DOUBLE_EQ(after, 10) << "X max now 600 pixels from X min";
    EXPECT_EQ(state().interactionMode, "");
    EXPECT_EQ(state().sampleCount[0], 1);
}

TEST_F(PointEditingTest, ZoomedInTheReachIsEightScreenPixels) {
    click(d().command5);
    clickPicture({100, 100});
    d().picture1->setView(PictureView{4, {0, 0}});
    ASSERT_EQ(d().picture1->view().zoom, 4);
    // Screen pixel w is picture position (w + 0.5) / 4 - 0.5: 413 is 2.875
    // picture pixels (11.5 screen pixels) from the sample, 406 is 1.125.
    ctrlDrag({413, 401.5}, {446, 401.5});
    EXPECT_EQ(row(0, 1), (ViewPoint{100, 100})) << "out of reach";
    ctrlDrag({406, 401.5}, {446, 401.5});
    EXPECT_EQ(row(0, 1), (ViewPoint{110, 100}));
}

}  // namespace
