#include "picture_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The colour the box holds at logical position (x, y).
QColor pixelAt(const PictureBox& box, double x, double y) {
    const QImage image = box.composedImage();
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
}

bool isColour(const QColor& c, int red, int green, int blue) {
    // Anti-aliasing softens edges; the middle of a 2-pixel stroke is close to pure.
    return std::abs(c.red() - red) < 60 && std::abs(c.green() - green) < 60 &&
           std::abs(c.blue() - blue) < 60;
}

QImage plainPicture(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class PictureBoxTest : public testing::Test {
protected:
    PictureBoxTest() {
        box.resize(300, 200);
        box.setDrawWidth(2);
        box.setPicture(plainPicture(200, 150, Qt::white));
    }
    PictureBox box;
};

TEST_F(PictureBoxTest, ShowsThePictureAtTheTopLeftCornerWithoutScaling) {
    EXPECT_EQ(pixelAt(box, 0, 0), QColor(Qt::white));
    EXPECT_EQ(pixelAt(box, 199, 149), QColor(Qt::white));
    EXPECT_NE(pixelAt(box, 200, 149), QColor(Qt::white)) << "the area beyond the picture";
    EXPECT_NE(pixelAt(box, 199, 150), QColor(Qt::white));
    EXPECT_EQ(box.composedImage().deviceIndependentSize(), QSizeF(300, 200));
}

TEST_F(PictureBoxTest, DrawsCirclesLinesAndTextOverThePicture) {
    // A tinted picture, so that a white or window-coloured background behind
    // the text would show.
    const QColor paper(255, 255, 160);
    box.setPicture(plainPicture(200, 150, paper));
    box.drawCircle({50, 50}, 4, QColor(255, 0, 0));
    box.drawLine({20, 100}, {120, 100}, QColor(0, 0, 255));
    box.setTextPosition({60, 120});
    box.writeText("Xmin");

    EXPECT_TRUE(isColour(pixelAt(box, 54, 50), 255, 0, 0)) << "on the circle";
    EXPECT_TRUE(isColour(pixelAt(box, 50, 46), 255, 0, 0)) << "on the circle";
    EXPECT_EQ(pixelAt(box, 50, 50), paper) << "circles are not filled";
    EXPECT_TRUE(isColour(pixelAt(box, 70, 100), 0, 0, 255)) << "on the line";
    EXPECT_EQ(pixelAt(box, 70, 97), paper) << "2-pixel pen only";

    // The text's top-left corner is the text position; its background stays.
    int dark = 0;
    for (int y = 105; y < 150; ++y) {
        for (int x = 40; x < 120; ++x) {
            if (qGray(pixelAt(box, x, y).rgb()) < 128) {
                EXPECT_GE(x, 60);
                EXPECT_GE(y, 120);
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 20);
    // Above the middle of the "m" the line has no ink in any font, only background.
    const QFontMetrics metrics(box.font());
    const double mMiddle =
        60 + metrics.horizontalAdvance("X") + metrics.horizontalAdvance("m") / 2.0;
    EXPECT_EQ(pixelAt(box, mMiddle, 121), paper) << "transparent text background";
}

TEST_F(PictureBoxTest, ClearingRemovesTheMarksAndKeepsThePicture) {
    box.setPicture(plainPicture(200, 150, Qt::green));
    box.drawCircle({50, 50}, 4, QColor(255, 0, 0));
    box.clearDrawing();
    EXPECT_EQ(pixelAt(box, 54, 50), QColor(Qt::green));
}

TEST_F(PictureBoxTest, ANewPictureRemovesTheMarks) {
    box.drawCircle({50, 50}, 4, QColor(255, 0, 0));
    PictureBox source;
    source.setPicture(plainPicture(100, 100, Qt::yellow));
    source.drawCircle({20, 20}, 4, QColor(0, 0, 255));
    box.setPictureFrom(source);
    EXPECT_EQ(pixelAt(box, 54, 50), QColor(Qt::yellow));
    EXPECT_EQ(pixelAt(box, 24, 20), QColor(Qt::yellow)) << "the source's marks are not copied";
    EXPECT_NE(pixelAt(box, 150, 50), QColor(Qt::yellow));

    box.setPicture(QImage());
    EXPECT_TRUE(box.picture().isNull());
    EXPECT_EQ(pixelAt(box, 10, 10), pixelAt(box, 250, 190)) << "an empty area";
}

TEST_F(PictureBoxTest, MarksSurviveBeingPaintedAgain) {
    box.drawCircle({50, 50}, 4, QColor(255, 0, 0));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.repaint();
    const QImage shown = box.grab().toImage();
    const double ratio = shown.devicePixelRatio();
    EXPECT_TRUE(isColour(shown.pixelColor(int(54 * ratio), int(50 * ratio)), 255, 0, 0));
}

TEST_F(PictureBoxTest, KeepsItsDrawingAtTheDevicePixelRatio) {
    // Run once more with QT_SCALE_FACTOR=2 by the test list.
    const QImage image = box.composedImage();
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), box.devicePixelRatioF());
    EXPECT_EQ(image.size(), (QSizeF(300, 200) * box.devicePixelRatioF()).toSize());
}

TEST_F(PictureBoxTest, ReportsButtonDownAndMovesInPicturePixels) {
    QSignalSpy downs(&box, &PictureBox::buttonDown);
    QSignalSpy moves(&box, &PictureBox::pointerMoved);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30.25, 40.5), QPointF(30.25, 40.5),
                      Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(&box, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(31.75, 42), QPointF(31.75, 42), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);

    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(downs[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(downs[0][2].toPointF(), QPointF(30.25, 40.5));
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][2].toPointF(), QPointF(31.75, 42));
}

TEST_F(PictureBoxTest, ADoubleClickIsTwoButtonDowns) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QSignalSpy downs(&box, &PictureBox::buttonDown);
    // Through the window, as the platform delivers it: press, release, press.
    QTest::mouseDClick(box.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(downs.size(), 2);
}

}  // namespace
