// SPDX-License-Identifier: MIT
// The view onto the picture on the real window: zoom, scroll, loupe and
// keyboard nudge, with the clicks, marks and values they lead to.

#include <QApplication>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include "main_window_fixture.h"
#include "resident_memory.h"
#include "transform.h"

namespace {

// A patterned picture, so that a picture pixel shown in the wrong place
// changes the area's pixels.
QImage patternedPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = qRgb(180 + (x * 7 + y * 3) % 70, 190 + ((x / 8 + y / 8) % 2) * 40,
                           170 + (x ^ y) % 60);
        }
    }
    return picture;
}

// Collects the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        return false;
    }
};

class PictureViewWindowTest : public MainWindowTest {
protected:
    PictureBox& area() { return *d().picture1; }

    // One notch (or `notches`) of the wheel at an area position.
    void wheel(QPointF at, QPoint notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, area().mapToGlobal(at), QPoint(), notches * 120, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area(), &event);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&area(), Qt::Key(key), modifiers);
    }

    // Waits until the area has painted what is pending and returns the
    // region painted since `recorder` was reset.
    static QRegion paintedAfter(PaintRecorder& recorder) {
        for (int i = 0; i < 50 && recorder.events == 0; ++i) {
            QTest::qWait(5);
        }
        return recorder.painted;
    }

    // The clicks a user makes on a picture that fits the area: both axes at
    // fractional positions, a curve of 20 samples in series 1, a change of
    // series and back (two redraws), an undo and one more sample.
    void clickMarkedScene() {
        window().showNewPicture(patternedPicture(800, 600));
        setAxes({60.5, 540.25}, {740, 540}, {60, 540}, {60.75, 40.5});
        click(d().command5);
        for (int i = 0; i < 20; ++i) {
            clickPicture({100 + i * 31.3, 300 + 150 * std::sin(i / 3.0)});
        }
        click(d().option1[1]);
        click(d().option1[0]);
        click(d().command10);
        clickPicture({700.25, 120.75});
    }
};

TEST_F(PictureViewWindowTest, AtActualSizeTheAreaShowsThePixelsOfTheAreaWithoutAView) {
    open();
    if (area().devicePixelRatioF() != 1) {
        GTEST_SKIP() << "the reference was made at a device pixel ratio of 1";
    }
    // Made by the same clicks on the window as it was before it had a view.
    const QImage reference(QStringLiteral(VARDELK_CORE_TEST_DATA "/marked_scene.png"));
    ASSERT_FALSE(reference.isNull());
    clickMarkedScene();
    const QImage shown = area().composedImage();
    ASSERT_EQ(shown.size(), reference.size());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              reference.convertToFormat(QImage::Format_RGB32));

    // Zoomed and scrolled, then back to actual size: the same pixels again.
    wheel({400, 300}, {0, 3}, Qt::ControlModifier);
    wheel({400, 300}, {0, -2});
    EXPECT_GT(area().view().zoom, 2);
    EXPECT_NE(area().composedImage().convertToFormat(QImage::Format_RGB32),
              reference.convertToFormat(QImage::Format_RGB32));
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(area().view(), PictureView{});
    EXPECT_EQ(area().composedImage().convertToFormat(QImage::Format_RGB32),
              reference.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureViewWindowTest, ALargePictureIsCalibratedAndSampledAtZoomFourAtItsFarCorner) {
    open();
    window().showNewPicture(patternedPicture(3000, 2200));
    key(Qt::Key_0, Qt::ControlModifier);
    // Zoom 4 in four notches, then down and to the right as far as the view goes.
    for (int i = 0; i < 4; ++i) {
        wheel({412, 304}, {0, 1}, Qt::ControlModifier);
    }
    EXPECT_EQ(area().view().zoom, 4);
    for (int i = 0; i < 300; ++i) {
        wheel({412, 304}, {0, -1});
        wheel({412, 304}, {0, -1}, Qt::ShiftModifier);
    }
    // The picture's far corner plus the margin of 16 screen pixels, 4 picture pixels.
    const ViewPoint origin{3004 - 825 / 4.0, 2204 - 609 / 4.0};
    ASSERT_EQ(area().view(), (PictureView{4, origin}));

    typeInto(d().text1, "0");
    typeInto(d().text2, "10");
    typeInto(d().text3, "0");
    typeInto(d().text4, "30");
    // Each click lands on the centre of its screen pixel, a quarter of a
    // picture pixel: origin + (w + 0.5) / 4 - 0.5.
    const auto at = [](double start, double w) { return start + (w + 0.5) / 4.0 - 0.5; };
    setAxes({101, 501}, {703, 501}, {101, 501}, {101, 102});
    const ReferencePoints& p = state().points;
    EXPECT_EQ(p.axisPointX[1], at(origin.x, 101));
    EXPECT_EQ(p.axisPointY[1], at(origin.y, 501));
    EXPECT_EQ(p.axisPointX[2], at(origin.x, 703));
    EXPECT_EQ(p.axisPointY[4], at(origin.y, 102));
    click(d().command5);
    clickPicture({402, 303});
    clickPicture({555, 201});
    ASSERT_EQ(state().sampleCount[0], 2);
    EXPECT_EQ(state().samplePixels[1][0], at(origin.x, 402));
    EXPECT_EQ(state().samplePixels[1][1], at(origin.y, 303));
    EXPECT_EQ(state().samplePixels[2][0], at(origin.x, 555));
    EXPECT_EQ(state().samplePixels[2][1], at(origin.y, 201));
    // The values are those of the fractional positions: (402 - 101) / 4 of the
    // X axis's (703 - 101) / 4 picture pixels, and so on.
    const AxisSettings& settings = state().settings;
    EXPECT_DOUBLE_EQ(sampleXValue(settings, p, state().samplePixels, 0, 1), 10 * 301.0 / 602.0);
    EXPECT_DOUBLE_EQ(sampleYValue(settings, p, state().samplePixels, 0, 1), 30 * 198.0 / 399.0);
    EXPECT_EQ(state().interactionMode, "D") << "zoom and scroll leave the mode alone";
}

TEST_F(PictureViewWindowTest, APressTakesThePixelUnderThePointerAtEveryZoom) {
    open();
    window().showNewPicture(patternedPicture(3000, 2200));
    typeInto(d().text1, "0");
    typeInto(d().text2, "600");
    typeInto(d().text3, "0");
    typeInto(d().text4, "500");
    // Calibrated at actual size: a picture pixel is worth one unit along each axis.
    area().setView({1, {1000, 1000}});
    setAxes({0, 500}, {600, 500}, {0, 500}, {0, 0});
    const ReferencePoints& p = state().points;
    ASSERT_EQ(p.axisPointX[1], 1000);
    ASSERT_EQ(p.axisPointY[4], 1000);
    click(d().command5);
    struct Row {
        PictureView view;
        ViewPoint pixel;  // the picture pixel pressed, by its centre
    };
    const Row rows[] = {
        {{1, {1000, 1000}}, {1200, 1300}},   {{2, {1100, 1250}}, {1200, 1300}},
        {{4, {1150, 1280}}, {1201, 1302}},   {{4, {1150.25, 1280.5}}, {1201, 1302}},
        {{16, {1190, 1290}}, {1203, 1299}},  {{std::sqrt(2.0), {1000, 1000}}, {1250, 1100}},
        {{0.5, {900, 900}}, {1251, 1101}},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << r.view.zoom);
        area().setView(r.view);
        ASSERT_EQ(area().view(), r.view);
        // The screen pixel under which the picture pixel's centre is shown.
        const ViewPoint centre = areaAt(r.view, {r.pixel.x + 0.5, r.pixel.y + 0.5});
        clickPicture({std::floor(centre.x), std::floor(centre.y)});
        ASSERT_EQ(state().sampleCount[0], ++n);
        // The centre of the pressed screen pixel lies within half a screen
        // pixel of the picture pixel's centre: so does the point taken.
        const double reach = 0.5 / r.view.zoom + 1e-9;
        EXPECT_NEAR(state().samplePixels[n][0], r.pixel.x, reach);
        EXPECT_NEAR(state().samplePixels[n][1], r.pixel.y, reach);
        const AxisSettings& settings = state().settings;
        EXPECT_NEAR(sampleXValue(settings, p, state().samplePixels, 0, n), r.pixel.x - 1000, reach);
        EXPECT_NEAR(sampleYValue(settings, p, state().samplePixels, 0, n), 1500 - r.pixel.y, reach);
    }
}

TEST_F(PictureViewWindowTest, MarksKeepTheirScreenSizeAndAppearWhereTheViewShowsThem) {
    open();
    window().showNewPicture(patternedPicture(3000, 2200));
    click(d().command5);
    // Sample far beyond the first view, reached by scrolling at actual size.
    area().setView({1, {2100, 1500}});
    clickPicture({400, 300});
    EXPECT_EQ(state().samplePixels[1][0], 2500);
    EXPECT_EQ(state().samplePixels[1][1], 1800);
    EXPECT_TRUE(isRed(pixel(396, 300))) << "the circle, radius 4";
    area().setView({4, {2400, 1750}});
    // The sample is now at the middle of its picture pixel's 4 x 4 screen
    // pixels, (2500 - 2400 + 0.5) * 4 - 0.5, (1800 - 1750 + 0.5) * 4 - 0.5,
    // where a press would take it; its circle still has a radius of 4 screen
    // pixels.
    EXPECT_TRUE(isRed(pixel(397, 201)));
    EXPECT_TRUE(isRed(pixel(405, 201)));
    EXPECT_FALSE(isRed(pixel(385, 201))) << "not 4 picture pixels";
    // A new picture larger than the area is shown whole.
    window().showNewPicture(patternedPicture(3000, 2200));
    EXPECT_EQ(area().view(), fittedView({3000, 2200, 825, 609}));
}

TEST_F(PictureViewWindowTest, ASampleRepaintsOnlyTheRectanglesOfItsMarks) {
    open();
    ASSERT_TRUE(window().loadPictureFile(pictureFile("white.bmp", {800, 600}, Qt::white)));
    area().setView({2, {100, 100}});
    click(d().command5);
    clickPicture({200, 200});
    PaintRecorder recorder(&area());
    paintedAfter(recorder);
    recorder.painted = {};
    recorder.events = 0;

    clickPicture({260.5, 230});
    const QRegion painted = paintedAfter(recorder);
    // The new circle (radius 4 and pen 2 on the screen, with a pixel for the
    // edge) and the line from the previous sample.
    const QRect circle = QRectF(260.5 - 8, 230 - 8, 16, 16).toAlignedRect();
    const QRect line =
        QRectF(QPointF(200, 200), QPointF(260.5, 230)).adjusted(-4, -4, 4, 4).toAlignedRect();
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE((painted - QRegion(circle) - QRegion(line) - area().messagesRegion()).isEmpty())
        << "nothing else but the box of the series' count";
    EXPECT_TRUE(painted.contains(QPoint(261, 230)));

    // A pointer move changes the readout, not the area (once the pointer is
    // over it, the count's box has moved to the half away from it).
    movePointer({290, 290});
    QTest::qWait(20);
    recorder.painted = {};
    recorder.events = 0;
    movePointer({300, 300});
    QTest::qWait(20);
    EXPECT_EQ(recorder.events, 0);

    // Undo redraws the whole area.
    recorder.painted = {};
    recorder.events = 0;
    click(d().command10);
    EXPECT_EQ(paintedAfter(recorder), QRegion(area().rect()));
}

TEST_F(PictureViewWindowTest, ArrowKeysNudgeAKeyboardCrossHairAndEnterPressesAtIt) {
    open();
    window().showNewPicture(patternedPicture(3000, 2200));
    setAxes({100, 500}, {700, 500}, {100, 500}, {100, 100});
    area().setView({4, {1000, 1000}});
    click(d().command5);
    movePointer({200, 200});
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    const QString readoutX = d().label1->text();
    movePointer({200, 200});
    ASSERT_NE(d().label1->text(), readoutX);
    movePointer({230, 210});
    EXPECT_EQ(d().label1->text(), readoutX) << "the readout followed the cross-hair";
    movePointer({200, 200});
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    ASSERT_EQ(state().sampleCount[0], 1);
    EXPECT_EQ(state().samplePixels[1][0], 1000 + 199.5 / 4.0 - 0.5) << "one screen pixel: a quarter";
    EXPECT_EQ(state().samplePixels[1][1], 1000 + 200.5 / 4.0 - 0.5);
    key(Qt::Key_Enter);
    EXPECT_EQ(state().sampleCount[0], 2) << "Enter again at the same place";

    // Ctrl + arrows and Page Down scroll, the cross-hair stays on the screen.
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(area().view().origin.x, 1000 + 48 / 4.0);
    key(Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(area().view().origin.y, 1000 + 609 * 0.9 / 4);
    EXPECT_EQ(state().sampleCount[0], 2);
}

TEST_F(PictureViewWindowTest, ZoomKeysWorkAroundTheCentreAndSpaceDragMovesWithoutSampling) {
    open();
    window().showNewPicture(patternedPicture(3000, 2200));
    area().setView({1, {1000, 1000}});
    // The picture position at the centre stays there.
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(area().view().zoom, 2);
    EXPECT_DOUBLE_EQ(area().view().origin.x + 412.5 / 2, 1000 + 412.5);
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(area().view().zoom, std::sqrt(2.0));
    // Zoomed out as far as it goes, the whole picture fits.
    for (int i = 0; i < 10; ++i) {
        key(Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_DOUBLE_EQ(area().view().zoom, 825.0 / 3000);
    area().setView({2, {1000, 1000}});

    click(d().command5);
    QTest::keyPress(&area(), Qt::Key_Space);
    EXPECT_EQ(area().cursor().shape(), Qt::OpenHandCursor);
    clickPicture({300, 300});
    EXPECT_EQ(state().sampleCount[0], 0) << "no sample while Space is held";
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 300),
                      area().mapToGlobal(QPointF(300, 300)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&area(), &press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(200, 250), area().mapToGlobal(QPointF(200, 250)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&area(), &drag);
    EXPECT_EQ(area().view().origin, (ViewPoint{1050, 1025})) << "the picture follows the pointer";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(200, 250),
                        area().mapToGlobal(QPointF(200, 250)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&area(), &release);
    QTest::keyRelease(&area(), Qt::Key_Space);
    EXPECT_EQ(area().cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(state().sampleCount[0], 0);
    clickPicture({300, 300});
    EXPECT_EQ(state().sampleCount[0], 1) << "clicks sample again";

    // With the pointer over the area, Space is the area's even while a
    // button has the focus (which would click it), but not in a text box.
    movePointer({300, 300});
    d().command5->setFocus();
    QTest::keyPress(d().command5, Qt::Key_Space);
    EXPECT_EQ(area().cursor().shape(), Qt::OpenHandCursor);
    QTest::keyRelease(d().command5, Qt::Key_Space);
    EXPECT_EQ(state().interactionMode, "D") << "Start was not pressed";
    typeInto(d().text5, "a b");
    EXPECT_EQ(d().text5->text(), "a b");
    EXPECT_EQ(area().cursor().shape(), Qt::CrossCursor);
}

TEST_F(PictureViewWindowTest, APinchZoomsAroundThePointBetweenTheFingers) {
    open();
    window().showNewPicture(patternedPicture(3000, 2200));
    area().setView({1, {1000, 1000}});
    const QPointF at(200, 100);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              at, at, area().mapToGlobal(at), 1.0, QPointF());
    QApplication::sendEvent(&area(), &pinch);
    EXPECT_EQ(area().view(), (PictureView{2, {1100, 1050}}));
}

TEST_F(PictureViewWindowTest, KeyFShowsTheWholePictureAgainUnlessTypedIntoABox) {
    open();
    const ViewExtent extent{3000, 2200, 825, 609};
    window().showNewPicture(patternedPicture(3000, 2200));
    ASSERT_EQ(area().view(), fittedView(extent));
    // The whole picture shows: its corners' pattern at the corners of its
    // place in the area, the window's colour beside it above and below.
    const QColor background = area().palette().color(QPalette::Window);
    const ViewPoint last = areaAt(area().view(), {3000, 2200});
    EXPECT_NE(pixel(2, 3), background) << "nothing of the picture is cut at the top-left";
    EXPECT_NE(pixel(last.x - 2, last.y - 3), background) << "nor at the bottom-right";
    EXPECT_EQ(pixel(412, 1), background) << "centred, with room above";
    EXPECT_EQ(pixel(412, 607), background) << "and below";

    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_0, Qt::ControlModifier);
    ASSERT_EQ(area().view(), PictureView{}) << "Ctrl+0: actual size at the top-left corner";
    typeInto(d().text5, "f");
    EXPECT_EQ(d().text5->text(), "f");
    EXPECT_EQ(area().view(), PictureView{}) << "an f typed into a box stays there";
    QTest::keyClick(&window(), Qt::Key_F);
    EXPECT_EQ(area().view(), fittedView(extent));
    EXPECT_TRUE(area().fitted());
}

TEST_F(PictureViewWindowTest, KeyMShowsALoupeInTheFarthestCornerUnlessTypedIntoABox) {
    open();
    window().showNewPicture(patternedPicture(800, 600));
    area().setView({2, {100, 100}});
    movePointer({100.0, 120.0});
    EXPECT_FALSE(area().loupeShown()) << "off at the start";
    QTest::keyClick(&window(), Qt::Key_M);
    ASSERT_TRUE(area().loupeShown());
    typeInto(d().text5, "m");
    EXPECT_EQ(d().text5->text(), "m");
    EXPECT_TRUE(area().loupeShown()) << "an m typed into a box stays there";

    // The pointer is at the top left, so the loupe is at the bottom right:
    // 31 x 31 screen pixels around the pointer, 6 times.
    const QImage shown = area().grab().toImage();
    const QImage composed = area().composedImage();
    const double ratio = shown.devicePixelRatio();
    const QPoint loupe(825 - 186 - 8, 609 - 186 - 8);
    const QPoint corner(100 - 15, 120 - 15);
    for (const QPoint k : {QPoint(2, 3), QPoint(10, 4), QPoint(27, 29), QPoint(20, 12)}) {
        const QPoint onScreen = (loupe + k * 6 + QPoint(3, 3)) * ratio;
        EXPECT_EQ(shown.pixel(onScreen), composed.pixel((corner + k) * ratio))
            << k.x() << "," << k.y();
    }
    area().setFocus();
    QTest::keyClick(&window(), Qt::Key_M);
    EXPECT_FALSE(area().loupeShown());
}

TEST_F(PictureViewWindowTest, ZoomingAndScrollingALargePictureKeepsNoCopyOfIt) {
    if (!kResidentMemoryIsMeaningful) {
        GTEST_SKIP() << "resident memory is not ours under AddressSanitizer";
    }
    open();
    window().showNewPicture(patternedPicture(6000, 4500));
    area().repaint();
    const long long afterLoading = residentBytes();
    for (int i = 0; i < 12; ++i) {
        wheel({412, 304}, {0, -1}, Qt::ControlModifier);
        area().repaint();
    }
    for (int i = 0; i < 16; ++i) {
        wheel({100.0 + 40 * i, 500}, {0, 1}, Qt::ControlModifier);
        wheel({412, 304}, {0, -5});
        wheel({412, 304}, {0, -5}, Qt::ShiftModifier);
        area().repaint();
    }
    // The reduced copies for the views below actual size take at most a
    // third of the picture's bytes; nothing else is kept.
    const long long copies = 6000LL * 4500 * 4 / 3;
    EXPECT_LT(residentBytes() - afterLoading, copies + (10LL << 20));
}

}  // namespace
