// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "zoom_text.h"

namespace {

// The colour the box holds at logical position (x, y).
QColor pixelAt(const PictureBox& box, double x, double y) {
    // The image is in device pixels, so a logical position is multiplied by the ratio: at ratio 2,
    // (54, 50) reads pixel (108, 100). The whole image is composed anew at each call.
    const QImage image = box.composedImage();
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
}

Mark circle(ViewPoint centre, double radius, Rgb colour) {
    // The kind is left at its default, which draws a circle; the other two helpers set it.
    Mark mark;
    mark.at = centre;
    mark.radius = radius;
    mark.colour = colour;
    return mark;
}

Mark line(ViewPoint from, ViewPoint to, Rgb colour) {
    Mark mark;
    mark.kind = Mark::Kind::Line;
    mark.at = from;
    mark.to = to;
    mark.colour = colour;
    return mark;
}

Mark text(ViewPoint anchor, ViewPoint offset, std::string written) {
    Mark mark;
    mark.kind = Mark::Kind::Text;
    mark.at = anchor;
    // For text this is not a second picture position, as it is for a line, but an offset from the
    // anchor in screen pixels, which does not grow with the zoom.
    mark.to = offset;
    mark.text = std::move(written);
    return mark;
}

bool isColour(const QColor& c, int red, int green, int blue) {
    // Anti-aliasing softens edges; the middle of a 2-pixel stroke is close to pure.
    return std::abs(c.red() - red) < 60 && std::abs(c.green() - green) < 60 &&
           std::abs(c.blue() - blue) < 60;
}

QImage plainPicture(int width, int height, QColor colour) {
    // A format without alpha, so the pixels are opaque and the background cannot show through.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class PictureBoxTest : public testing::Test {
protected:
    PictureBoxTest() {
        // The area is larger than the picture, which is therefore shown at actual size with 100
        // pixels of background to its right and 50 below.
        box.resize(300, 200);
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
    box.appendMarks({circle({50, 50}, 4, {255, 0, 0})});
    box.appendMarks({line({20, 100}, {120, 100}, {0, 0, 255})});
    box.appendMarks({text({60, 120}, {0, 0}, "Xmin")});

    // With the centre at (50, 50) and radius 4, the stroke passes through (54, 50) on the right
    // and (50, 46) at the top.
    EXPECT_TRUE(isColour(pixelAt(box, 54, 50), 255, 0, 0)) << "on the circle";
    EXPECT_TRUE(isColour(pixelAt(box, 50, 46), 255, 0, 0)) << "on the circle";
    EXPECT_EQ(pixelAt(box, 50, 50), paper) << "circles are not filled";
    EXPECT_TRUE(isColour(pixelAt(box, 70, 100), 0, 0, 255)) << "on the line";
    // A 2-pixel pen centred on y 100 reaches about one pixel up and down, so y 97 must be
    // untouched.
    EXPECT_EQ(pixelAt(box, 70, 97), paper) << "2-pixel pen only";

    // The text's top-left corner is the text position; its background stays.
    int dark = 0;
    // The scan begins left of and above the text position (60, 120) so that stray ink is found. It
    // must start below the line at y 100, whose pure blue has a grey value of 39 and would count
    // as dark. The paper's grey is 240.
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
    box.appendMarks({circle({50, 50}, 4, {255, 0, 0})});
    box.clearDrawing();
    EXPECT_EQ(pixelAt(box, 54, 50), QColor(Qt::green));
}

TEST_F(PictureBoxTest, ANewPictureRemovesTheMarks) {
    box.appendMarks({circle({50, 50}, 4, {255, 0, 0})});
    PictureBox source;
    // Another size and colour than the fixture's picture, so that the checks can tell the new
    // picture from the old one and from the background.
    source.setPicture(plainPicture(100, 100, Qt::yellow));
    source.appendMarks({circle({20, 20}, 4, {0, 0, 255})});
    box.setPictureFrom(source);
    EXPECT_EQ(pixelAt(box, 54, 50), QColor(Qt::yellow));
    EXPECT_EQ(pixelAt(box, 24, 20), QColor(Qt::yellow)) << "the source's marks are not copied";
    // The new picture is 100 pixels wide and is not stretched over the width of the old one.
    EXPECT_NE(pixelAt(box, 150, 50), QColor(Qt::yellow));

    box.setPicture(QImage());
    EXPECT_TRUE(box.picture().isNull());
    // Without a picture both points show the same colour, although the first lay inside the old
    // picture and the second outside it.
    EXPECT_EQ(pixelAt(box, 10, 10), pixelAt(box, 250, 190)) << "an empty area";
}

TEST_F(PictureBoxTest, MarksSurviveBeingPaintedAgain) {
    box.appendMarks({circle({50, 50}, 4, {255, 0, 0})});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.repaint();
    // grab() goes through the widget's paint code, unlike composedImage(), so this covers what
    // reaches the screen.
    const QImage shown = box.grab().toImage();
    const double ratio = shown.devicePixelRatio();
    EXPECT_TRUE(isColour(shown.pixelColor(int(54 * ratio), int(50 * ratio)), 255, 0, 0));
}

TEST_F(PictureBoxTest, KeepsItsDrawingAtTheDevicePixelRatio) {
    // Run once more with QT_SCALE_FACTOR=2 by the test list.
    const QImage image = box.composedImage();
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), box.devicePixelRatioF());
    // For example 600 by 400 device pixels at a ratio of 2.
    EXPECT_EQ(image.size(), (QSizeF(300, 200) * box.devicePixelRatioF()).toSize());
}

TEST_F(PictureBoxTest, ReportsButtonDownAndMovesInPicturePixels) {
    QSignalSpy downs(&box, &PictureBox::buttonDown);
    QSignalSpy moves(&box, &PictureBox::pointerMoved);
    // The events are built by hand because QTest's mouse functions take whole pixels, and the
    // fractions have to be kept.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30.25, 40.5), QPointF(30.25, 40.5),
                      Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(&box, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(31.75, 42), QPointF(31.75, 42), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);

    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(downs[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    // At zoom 1 with the origin at zero, the pixel-centre rule leaves the position unchanged:
    // (30.25 + 0.5) / 1 - 0.5 = 30.25.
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
    // Qt delivers the second press as a double-click event rather than a press event, so the box
    // has to report that one as well.
    EXPECT_EQ(downs.size(), 2);
}

// A picture whose every pixel has its own colour, to see which one is shown.
QImage numberedPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and green repeat after 256 pixels, and blue tells the blocks apart: (300, 20)
            // becomes red 44, green 20, blue 16. The colours stay unique up to 4096 pixels each
            // way.
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
        }
    }
    return picture;
}

TEST_F(PictureBoxTest, ZoomedInEachScreenPixelShowsThePicturePixelUnderIt) {
    const QImage picture = numberedPicture(400, 300);
    box.setPicture(picture);
    const double ratio = box.devicePixelRatioF();
    struct Row {
        PictureView view;
        QPointF area;
    };
    const Row rows[] = {
        {{4, {10.25, 20.5}}, {0, 0}}, {{4, {10.25, 20.5}}, {1, 1}},
        {{4, {10.25, 20.5}}, {3, 2}}, {{4, {10.25, 20.5}}, {299, 199}},
        {{16, {100, 100}}, {15, 17}}, {{16, {100, 100}}, {16, 16}},
        {{1.5, {0, 0}}, {100, 100}},  {{2, {-4, -4}}, {9, 9}},
    };
    for (const Row& r : rows) {
        box.setView(r.view);
        // setView may adjust a view that goes beyond its limits. The expected pixels below are
        // computed from the requested view, so it must have been taken as it is.
        ASSERT_EQ(box.view(), r.view);
        // The device pixel's centre decides, in picture pixels.
        const double cx = (std::floor(r.area.x() * ratio) + 0.5) / ratio;
        const double cy = (std::floor(r.area.y() * ratio) + 0.5) / ratio;
        const int px = int(std::floor(r.view.origin.x + cx / r.view.zoom));
        const int py = int(std::floor(r.view.origin.y + cy / r.view.zoom));
        SCOPED_TRACE(testing::Message() << "zoom " << r.view.zoom << " at " << r.area.x() << ","
                                        << r.area.y() << " -> " << px << "," << py);
        const QColor shown = pixelAt(box, r.area.x(), r.area.y());
        if (px < 0 || py < 0) {
            EXPECT_EQ(shown, box.palette().color(QPalette::Window)) << "beyond the picture";
        } else {
            EXPECT_EQ(shown, picture.pixelColor(px, py));
        }
    }
}

TEST_F(PictureBoxTest, ZoomedOutThePictureIsAveragedNotSampled) {
    // Thin lines every 3 pixels: a sampled picture would show them whole or lose them.
    QImage ruled(2000, 1500, QImage::Format_RGB32);
    ruled.fill(Qt::white);
    // One column in three is black, so an even average comes to a grey of about 170. Sampling
    // would give values near 0 or 255, outside the limits checked below.
    for (int x = 0; x < ruled.width(); x += 3) {
        for (int y = 0; y < ruled.height(); ++y) {
            ruled.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    box.setPicture(ruled);
    // This zoom is below the smallest allowed and is raised to the fit, the smaller of 300 / 2000
    // = 0.15 and 200 / 1500 = 0.133.
    box.setView({0.01, {0, 0}});
    EXPECT_DOUBLE_EQ(box.view().zoom, 200.0 / 1500) << "the whole picture fits";
    for (int x = 5; x < 260; x += 7) {
        const int grey = qGray(pixelAt(box, x, 100).rgb());
        EXPECT_GT(grey, 100) << x;
        EXPECT_LT(grey, 240) << x;
    }
    // At this zoom the picture is about 267 pixels wide, so x 290 lies beyond it in the area of
    // 300.
    EXPECT_EQ(pixelAt(box, 290, 100), box.palette().color(QPalette::Window));
}

TEST_F(PictureBoxTest, MarksSitOnTheirPicturePositionsAndKeepTheirScreenSize) {
    box.setPicture(plainPicture(400, 300, Qt::white));
    box.setView({2, {0, 0}});
    box.appendMarks({circle({50, 50}, 4, {255, 0, 0})});
    box.appendMarks({text({60, 60}, {0, 10}, "Xmin")});
    // The centre (50, 50) appears at (100, 100) under zoom 2. The radius stays 4, so the stroke is
    // at x 104; a radius scaled with the picture would put it at 108.
    EXPECT_TRUE(isColour(pixelAt(box, 104, 100), 255, 0, 0)) << "radius 4 on the screen";
    EXPECT_EQ(pixelAt(box, 108, 100), QColor(Qt::white)) << "not 4 picture pixels";
    int dark = 0;
    // The anchor (60, 60) appears at (120, 120), and the unscaled offset moves the text to (120,
    // 130). The scan starts above and left of that, but below the circle, whose red would count as
    // dark.
    for (int y = 120; y < 160; ++y) {
        for (int x = 100; x < 180; ++x) {
            if (qGray(pixelAt(box, x, y).rgb()) < 128) {
                EXPECT_GE(x, 120);
                EXPECT_GE(y, 130) << "10 screen pixels below the anchor";
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 20);

    // Scrolled, the same marks move with the picture.
    box.setView({2, {20, 10}});
    // The centre is now at ((50 - 20) * 2, (50 - 10) * 2) = (60, 80), and the stroke 4 pixels to
    // its right.
    EXPECT_TRUE(isColour(pixelAt(box, 64, 80), 255, 0, 0));
    EXPECT_EQ(pixelAt(box, 104, 100), QColor(Qt::white));
}

TEST_F(PictureBoxTest, PressesAndMovesArePicturePositionsUnderTheView) {
    box.setPicture(plainPicture(1000, 800, Qt::white));
    box.setView({4, {10, 20}});
    QSignalSpy downs(&box, &PictureBox::buttonDown);
    QSignalSpy moves(&box, &PictureBox::pointerMoved);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 41), QPointF(30, 41), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 3), QPointF(1, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    ASSERT_EQ(downs.size(), 1);
    // The centre of the pressed screen pixel: origin + (w + 0.5) / 4 - 0.5.
    EXPECT_EQ(downs[0][2].toPointF(), QPointF(17.125, 29.875));
    ASSERT_EQ(moves.size(), 1);
    // The same rule for the move: 10 + 1.5 / 4 - 0.5 = 9.875 and 20 + 3.5 / 4 - 0.5 = 20.375. No
    // button is held, so plain movement is reported too.
    EXPECT_EQ(moves[0][2].toPointF(), QPointF(9.875, 20.375));
}

TEST_F(PictureBoxTest, ANewPictureIsShownFittedOrAtActualSizeAndTheCleanCopyKeepsTheView) {
    box.setPicture(plainPicture(1000, 800, Qt::white));
    EXPECT_EQ(box.view(), fittedView({1000, 800, 300, 200})) << "larger than the area";
    box.setView({4, {100, 100}});
    PictureBox clean;
    clean.setPicture(box.picture());
    // setPictureFrom keeps the view where it can, while setPicture chooses a new one for the
    // picture.
    box.setPictureFrom(clean);
    EXPECT_EQ(box.view(), (PictureView{4, {100, 100}})) << "a redraw keeps the view";
    box.setPicture(plainPicture(300, 200, Qt::white));
    EXPECT_EQ(box.view(), PictureView{}) << "a picture that fits";
    // A smaller picture brings the view back within its extent.
    box.setPicture(plainPicture(1000, 800, Qt::white));
    box.setView({4, {900, 700}});
    clean.setPicture(plainPicture(100, 100, Qt::white));
    box.setPictureFrom(clean);
    // The area covers 75 by 50 picture pixels at zoom 4, and here the view may pass the picture's
    // far edges by 4 of them. The origin is thus brought back from (900, 700) to (29, 54).
    EXPECT_EQ(box.view().origin, (ViewPoint{100 + 4 - 300 / 4.0, 100 + 4 - 200 / 4.0}));
}

TEST_F(PictureBoxTest, AFittedPictureStaysFittedThroughResizesUntilTheViewMoves) {
    box.show();  // a hidden widget is told of its new size only when shown
    box.setPicture(plainPicture(1200, 400, Qt::white));
    // The zoom is the smaller of 300 / 1200 = 0.25 and 200 / 400 = 0.5. The area is then 200 /
    // 0.25 = 800 picture pixels high, and centring gives (400 - 800) / 2 = -200.
    EXPECT_EQ(box.view(), (PictureView{0.25, {0, -200}})) << "the width decides; room above and below";
    box.resize(600, 300);
    EXPECT_EQ(box.view(), (PictureView{0.5, {0, -100}}));
    box.resize(2000, 300);
    // Now the height decides, with 300 / 400 = 0.75, and the spare room is shared between left and
    // right.
    EXPECT_EQ(box.view(), (PictureView{0.75, {(1200 - 2000 / 0.75) / 2, 0}}));
    box.resize(1300, 500);
    EXPECT_EQ(box.view(), PictureView{}) << "room for it all: actual size at the top-left";
    box.resize(600, 300);
    // Zooming by hand ends the fitting, so later resizes leave the zoom alone until showFitted
    // turns it on again.
    box.zoomAround(1, {300, 150});
    EXPECT_FALSE(box.fitted());
    const PictureView zoomed = box.view();
    box.resize(601, 300);
    EXPECT_EQ(box.view().zoom, zoomed.zoom) << "a moved view is no longer refitted";
    box.showFitted();
    EXPECT_EQ(box.view(), fittedView({1200, 400, 601, 300}));
}

TEST_F(PictureBoxTest, TheZoomShowsInACornerWhileItChangesAndForTwoSecondsAfter) {
    box.show();
    const QString description = box.accessibleDescription();
    // Compares the painted widget with composedImage(), which holds just the picture and its
    // marks. A difference in the 80 by 40 pixels at the top left means that the zoom text is
    // showing there.
    const auto overlayShown = [this] {
        const QImage shown = box.grab().toImage();
        const QImage composed = box.composedImage();
        const double ratio = composed.devicePixelRatio();
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 80; ++x) {
                const QPoint at(int(x * ratio), int(y * ratio));
                if (shown.pixel(at) != composed.pixel(at)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(overlayShown()) << "nothing before the zoom changes";
    box.setView({2, {0, 0}});
    box.setView({2, {10, 10}});
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(box.accessibleDescription(), "200 %");
    // The text stays for two seconds, and the limit of three leaves time for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !overlayShown(); }, 3000));
    // While the zoom shows, the accessible description carries it too; afterwards the earlier
    // description must be back.
    EXPECT_EQ(box.accessibleDescription(), description);
    box.setView({2, {20, 20}});
    EXPECT_FALSE(overlayShown()) << "a scroll leaves the zoom alone";
    EXPECT_EQ(zoomText(0.275), "27.5 %");
    EXPECT_EQ(zoomText(1.0 / 3), "33.3 %");
    EXPECT_EQ(zoomText(4), "400 %");
    // These values come out with three significant digits: the square root of 2 is 141.42 %,
    // written as 141.
    EXPECT_EQ(zoomText(std::sqrt(2.0)), "141 %");
}

// Whether the screen shows more than the picture and its marks in a band
// along the bottom edge (`bottom`) or the right edge of the area: where the
// scroll indicators go.
bool showsIndicator(PictureBox& box, bool bottom) {
    const QImage shown = box.grab().toImage();
    const QImage composed = box.composedImage();
    const double ratio = composed.devicePixelRatio();
    const int w = box.width();
    const int h = box.height();
    // For an area of 300 by 200 the bottom band covers x 2 to 287 and y 192 to 198, the right one
    // x 292 to 298 and y 2 to 187. Both stop short of the shared corner, so one indicator is not
    // taken for the other.
    const QRect band = bottom ? QRect(2, h - 8, w - 14, 7) : QRect(w - 8, 2, 7, h - 14);
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QPoint at(int(x * ratio), int(y * ratio));
            if (shown.pixel(at) != composed.pixel(at)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(PictureBoxTest, ScrollIndicatorsShowOnlyWhereThePictureExtendsBeyondTheArea) {
    struct Row {
        QSize picture;
        double zoom;  // 0: the zoom at which the whole picture fits
        bool across;  // the bottom indicator
        bool down;    // the right one
    };
    // The sizes sit at the limits of the 300 by 200 area: 301 is one pixel too wide, and 200 by
    // 150 at zoom 1.5 becomes 300 by 225, which fits exactly across but not down.
    const Row rows[] = {
        // At actual size.
        {{200, 150}, 1, false, false},
        {{300, 200}, 1, false, false},
        {{301, 150}, 1, true, false},
        {{200, 201}, 1, false, true},
        // Zoomed in.
        {{200, 150}, 1.5, false, true},
        {{200, 150}, 2, true, true},
        // At the fit the whole picture shows, also where its product with the
        // picture's size exceeds the area's by a rounding error (408 and 241).
        {{1000, 800}, 0, false, false},
        {{408, 150}, 0, false, false},
        {{100, 241}, 0, false, false},
        {{408, 241}, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.picture.width() << " x " << r.picture.height() << " at zoom " << r.zoom);
        box.setPicture(plainPicture(r.picture.width(), r.picture.height(), Qt::white));
        // A request for 0.001 lies below the smallest zoom and is raised to the fit, which spares
        // the test from computing that zoom itself.
        box.setView({r.zoom > 0 ? r.zoom : 0.001, {0, 0}});
        EXPECT_EQ(showsIndicator(box, true), r.across);
        EXPECT_EQ(showsIndicator(box, false), r.down);
    }
}

TEST_F(PictureBoxTest, ATransparentPictureIsBlendedOverTheBackgroundAtEveryZoom) {
    QImage picture(100, 80, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The alpha runs through the full range, so transparent, partly covering and opaque
            // pixels all occur. The pixel (30, 20) read below has alpha 5 * 30 + 20 = 170, red
            // 255, green 60 and blue 60.
            picture.setPixelColor(x, y, QColor(255, 2 * x, 3 * y, (x * 5 + y) % 256));
        }
    }
    box.setPicture(picture);
    // At actual size: what QPainter makes of the picture over the background.
    QImage expected(box.composedImage().size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(box.devicePixelRatioF());
    expected.fill(box.palette().color(QPalette::Window));
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the image is compared.
    QPainter(&expected).drawImage(QPointF(0, 0),
                                  picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(box.composedImage(), expected);
    // Zoomed in, each pixel is that blend, four times as wide.
    box.setView({4, {0, 0}});
    // At zoom 4 the picture pixel (30, 20) fills x 120 to 123 and y 80 to 83, and (121, 82) lies
    // inside that block.
    EXPECT_EQ(pixelAt(box, 4 * 30 + 1, 4 * 20 + 2),
              expected.pixelColor(QPointF(30, 20).toPoint() * box.devicePixelRatioF()));
}

TEST_F(PictureBoxTest, PressToolsSeeEachPressBeforeItIsReported) {
    QSignalSpy downs(&box, &PictureBox::buttonDown);
    std::vector<QPointF> seen;
    // A snapping tool moves the press; a taking tool keeps it from being reported.
    const int snap = box.addPressTool([&seen](PicturePress& press) {
        seen.push_back(press.area);
        // An x of 33 becomes round(3.3) * 10 = 30, while y is left alone.
        press.position = QPointF(std::round(press.position.x() / 10) * 10, press.position.y());
        return false;
    });
    bool take = false;
    const int taker = box.addPressTool([&take](PicturePress&) { return take; });
    const auto pressAt = [this](QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    };
    pressAt({33, 40});
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0][2].toPointF(), QPointF(30, 40));
    take = true;
    pressAt({44, 40});
    EXPECT_EQ(downs.size(), 1) << "taken by the tool";
    // The keyboard cross-hair's press goes the same way.
    box.removePressTool(taker);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    ASSERT_EQ(downs.size(), 2);
    // The snapping tool saw the first press, the one that was taken and the one from the keyboard,
    // so being taken by the second tool did not keep a press from the first.
    EXPECT_EQ(seen.size(), 3u);
    box.removePressTool(snap);
    pressAt({33, 40});
    ASSERT_EQ(downs.size(), 3);
    EXPECT_EQ(downs[2][2].toPointF(), QPointF(33, 40));
}

TEST_F(PictureBoxTest, AnAreaWithoutMarksAtActualSizeHoldsNoLayers) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Paints before returning, so that layerBytes() read afterwards describes the box as painted
    // with its current picture.
    const auto painted = [this] {
        box.repaint();
        return box.grab().toImage();
    };
    const QImage picture = numberedPicture(200, 150);
    box.setPicture(picture);
    const QImage shown = painted();
    // The check for zero bytes applies at a ratio of 1; the comparison of the pixels below runs at
    // any ratio.
    if (box.devicePixelRatioF() == 1) {
        EXPECT_EQ(box.layerBytes(), 0) << "painted straight from the picture";
        box.setPicture(QImage());
        (void)painted();
        EXPECT_EQ(box.layerBytes(), 0) << "nor for an empty area";
        box.setPicture(picture);
    }
    // The same pixels as through the layers, which a mark brings.
    Mark far = circle({-100, -100}, 4, {255, 0, 0});
    box.appendMarks({far});
    const QImage layered = painted();
    EXPECT_GT(box.layerBytes(), 0);
    EXPECT_EQ(layered, shown);
}

}  // namespace
