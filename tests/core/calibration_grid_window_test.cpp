// SPDX-License-Identifier: MIT
// The calibration grid on the real window: key G, the lines where the
// calibration puts round values, following the view and the reference
// points, and never in the picture's own pixels.

#include <QTest>

#include <algorithm>

#include "main_window_fixture.h"

namespace {

class CalibrationGridWindowTest : public MainWindowTest {
protected:
    PictureBox& area() { return *d().picture1; }

    // A grey 400 x 300 picture, X 0 to 10 from x = 50 to 350, Y 0 to 30
    // from y = 250 up to 50.
    void openCalibrated() {
        open();
        QImage grey(400, 300, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        window().showNewPicture(grey);
        typeInto(d().text1, "0");
        typeInto(d().text2, "10");
        typeInto(d().text3, "0");
        typeInto(d().text4, "30");
        setAxes({50, 250}, {350, 250}, {50, 250}, {50, 50});
        area().setFocus();
    }

    // Whether the area shows a grid line across screen column `x` in row
    // `y`: a light core within a pixel of it between dark edges.
    bool lineAcross(const QImage& shown, int x, int y) {
        const double r = shown.devicePixelRatio();
        int lightest = 0;
        int darkest = 255;
        for (int dx = -2; dx <= 2; ++dx) {
            const int red = qRed(shown.pixel(QPoint(x + dx, y) * r));
            if (std::abs(dx) <= 1) {
                lightest = std::max(lightest, red);
            }
            darkest = std::min(darkest, red);
        }
        return lightest > 190 && darkest < 100;
    }
};

TEST_F(CalibrationGridWindowTest, KeyGDrawsTheGridOverThePictureOnly) {
    openCalibrated();
    const QImage before = area().grab().toImage();
    const QImage composedBefore = area().composedImage();
    QTest::keyClick(&window(), Qt::Key_G);
    const QImage shown = area().grab().toImage();
    // Steps of 2 on X (x = 50 + 30 X) and 5 on Y (y = 250 - 20 Y / 3).
    for (const int x : {50, 110, 170, 230, 290, 350}) {
        EXPECT_TRUE(lineAcross(shown, x, 160)) << "X line at " << x;
    }
    EXPECT_FALSE(lineAcross(shown, 140, 160));
    EXPECT_TRUE(lineAcross(shown.transformed(QTransform().rotate(90)).mirrored(true, false), 150,
                           200))
        << "the Y line of 15";
    EXPECT_EQ(area().composedImage(), composedBefore) << "the picture's pixels stay as they are";

    // A g typed into a box stays there; G again hides the grid, pixel for pixel.
    typeInto(d().text5, "g");
    EXPECT_EQ(d().text5->text(), "g");
    EXPECT_NE(area().grab().toImage(), before);
    area().setFocus();
    QTest::keyClick(&window(), Qt::Key_G);
    EXPECT_EQ(area().grab().toImage(), before);
}

TEST_F(CalibrationGridWindowTest, TheGridFollowsTheViewAndTheReferencePoints) {
    openCalibrated();
    QTest::keyClick(&window(), Qt::Key_G);
    // Zoomed three times from the corner: X = 4 at picture x 170 is at
    // screen 511.5, and the step is 1 now, X = 3 at 420.5.
    area().setView({3, {0, 0}});
    QImage shown = area().grab().toImage();
    EXPECT_TRUE(lineAcross(shown, 511, 320));
    EXPECT_TRUE(lineAcross(shown, 420, 320));
    EXPECT_FALSE(lineAcross(shown, 470, 320));

    // The X axis taken again from x = 80: X = 4 moves to 80 + 4 * 27 = 188.
    area().showActualSize();
    click(d().command3);
    clickPicture({80, 250});
    clickPicture({350, 250});
    shown = area().grab().toImage();
    EXPECT_TRUE(lineAcross(shown, 188, 160));
    EXPECT_FALSE(lineAcross(shown, 170, 160));

    // A value typed moves it too: X from 0 to 5, so X = 4 lies at 80 + 4 * 54 = 296.
    typeInto(d().text2, "5");
    shown = area().grab().toImage();
    EXPECT_TRUE(lineAcross(shown, 296, 160));
}

}  // namespace
