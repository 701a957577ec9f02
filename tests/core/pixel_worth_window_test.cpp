// SPDX-License-Identifier: MIT
// The loupe's notes on the real window: what one picture pixel is worth at
// the pointer on each calibrated axis, beneath the magnified pixels.

#include <QTest>

#include "main_window_fixture.h"
#include "picture_overlays.h"

namespace {

class PixelWorthWindowTest : public MainWindowTest {
protected:
    PictureBox& area() { return *d().picture1; }

    // A grey 400 x 300 picture with the loupe shown and the pointer on it.
    void openGrey() {
        open();
        QImage grey(400, 300, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        window().showNewPicture(grey);
        area().setFocus();
        QTest::keyClick(&window(), Qt::Key_M);
        movePointer({120, 100});
    }

    // Dark pixels on the screen within `rect` of the area, as text leaves them.
    int textPixels(const QRect& rect) {
        const QImage shown = area().grab().toImage();
        const double ratio = shown.devicePixelRatio();
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                dark += qGray(shown.pixel(QPoint(x, y) * ratio)) < 90 ? 1 : 0;
            }
        }
        return dark;
    }
};

TEST_F(PixelWorthWindowTest, TheLoupeSaysWhatOnePixelIsWorthOnEachCalibratedAxis) {
    openGrey();
    // Nothing is calibrated: no notes, and the loupe is where it always was.
    EXPECT_TRUE(area().loupeNotes().isEmpty());
    const QSize size = area().size();
    const QRect square = loupeRect({120, 100}, size);
    EXPECT_EQ(square.bottom(), size.height() - 9);

    // X 0 to 10 over 300 pixels; Y 0 to 30 over 200.
    typeInto(d().text1, "0");
    typeInto(d().text2, "10");
    typeInto(d().text3, "0");
    typeInto(d().text4, "30");
    setAxes({50, 250}, {350, 250}, {50, 250}, {50, 50});
    movePointer({120, 100});
    EXPECT_EQ(area().loupeNotes(), QStringList({"ΔX 0.033 per pixel", "ΔY 0.15 per pixel"}));
    // The notes go beneath the magnified pixels, which move up to make room.
    const int below = 2 * QFontMetrics(QFont()).height() + 6;
    const QRect raised = loupeRect({120, 100}, size, below);
    EXPECT_EQ(raised.bottom() + below, size.height() - 9);
    const QRect caption(raised.left(), raised.bottom() + 1, raised.width(), below);
    EXPECT_GT(textPixels(caption.adjusted(2, 2, -2, -2)), 40) << "the notes are written";

    // Three decades of a log Y axis over 200 pixels: 10^(3/200) a pixel.
    typeInto(d().text3, "1");
    typeInto(d().text4, "1000");
    click(d().check3);
    area().setFocus();
    movePointer({121, 100});
    EXPECT_EQ(area().loupeNotes(), QStringList({"ΔX 0.033 per pixel", "ΔY ±3.5 % per pixel"}));

    // A new value in a box is followed at once, the pointer resting.
    typeInto(d().text2, "1000");
    EXPECT_EQ(area().loupeNotes(), QStringList({"ΔX 3.3 per pixel", "ΔY ±3.5 % per pixel"}));

    // Hidden, the loupe writes nothing.
    area().setFocus();
    QTest::keyClick(&window(), Qt::Key_M);
    EXPECT_TRUE(area().loupeNotes().isEmpty());
}

TEST_F(PixelWorthWindowTest, AnAxisWithoutValuesHasNoNote) {
    openGrey();
    typeInto(d().text1, "0");
    typeInto(d().text2, "10");
    typeInto(d().text3, "0");
    typeInto(d().text4, "30");
    setAxes({50, 250}, {350, 250}, {50, 250}, {50, 50});
    typeInto(d().text4, "0");
    movePointer({120, 100});
    EXPECT_EQ(area().loupeNotes(), QStringList({"ΔX 0.033 per pixel"}))
        << "Y from 0 to 0 gives no values";
}

}  // namespace
