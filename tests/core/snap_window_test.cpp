// SPDX-License-Identifier: MIT
// Snapping on the real window: key S, presses moved before they are stored,
// the fallback and its note, and the loupe's mark, on a rendered plot whose
// marker centres come from the plotter.
#include <QAccessible>
#include <QTest>

#include <cmath>

#include "figure_file.h"
#include "main_window_fixture.h"
#include "picture_box.h"

namespace {

class SnapWindow : public MainWindowTest {
protected:
    void SetUp() override {
        figure = loadFigure("marker_plot");
        open();
        ASSERT_TRUE(window().loadPictureFile(
            QString::fromStdString(figureFolder() + "/marker_plot.ppm")));
    }
    void pressS() { QTest::keyClick(&window(), Qt::Key_S); }
    void startSampling() { click(d().command5); }
    [[nodiscard]] ViewPoint lastSample() const {
        const int n = state().sampleCount[0];
        return {state().samplePixels[n][0], state().samplePixels[n][1]};
    }
    // Pixels of the ring the loupe marks a landing with.
    [[nodiscard]] int ringPixels() {
        const QImage shot = d().picture1->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                count += c.red() > 230 && c.green() > 170 && c.green() < 225 && c.blue() < 40;
            }
        }
        return count;
    }
    FigureFile figure;
};

double distance(ViewPoint a, ViewPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(SnapWindow, WithSOnAPressNearAMarkerStoresItsCentreAndOffTheRawPress) {
    const ViewPoint marker = figure.points("circle:8:0")[7];
    const QPointF near(marker.x + 2.7, marker.y - 1.9);
    startSampling();
    clickPicture(near);
    EXPECT_EQ(lastSample().x, near.x()) << "off at start";
    EXPECT_EQ(lastSample().y, near.y());
    pressS();
    clickPicture(near);
    EXPECT_LT(distance(lastSample(), marker), 0.15);
    pressS();
    clickPicture(near);
    EXPECT_EQ(lastSample().x, near.x());
    EXPECT_EQ(lastSample().y, near.y());
    EXPECT_EQ(state().sampleCount[0], 3);
}

TEST_F(SnapWindow, AReferencePointSnapsAcrossTheFrameLine) {
    const ViewPoint frame = figure.points("frame")[0];
    pressS();
    click(d().command3);
    // Half-way between two ticks of the left frame line, clear of every crossing.
    const double between = 38.3;
    clickPicture({frame.x + 3.2, frame.y + between});
    const ViewPoint point{state().points.axisPointX[1], state().points.axisPointY[1]};
    EXPECT_LT(std::abs(point.x - frame.x), 0.2);
    EXPECT_NEAR(point.y, frame.y + between, 0.2) << "moved across the line only";
}

TEST_F(SnapWindow, APressWithNothingToSnapToIsTakenWherePressedAndSaysSo) {
    const ViewPoint bar = figure.points("bar")[0];
    const ViewPoint marker = figure.points("circle:8:0")[3];
    const QString description = d().picture1->accessibleDescription();
    pressS();
    startSampling();
    const QPointF onBar(bar.x + 0.3, bar.y - 0.6);
    clickPicture(onBar);
    EXPECT_EQ(lastSample().x, onBar.x());
    EXPECT_EQ(lastSample().y, onBar.y());
    EXPECT_TRUE(d().picture1->accessibleDescription().startsWith("Not snapped"));
    // The note goes with the next press that snaps, and with its time; the
    // series' count, shown for a moment after each sample, is read then.
    clickPicture({marker.x + 2, marker.y + 2});
    EXPECT_LT(distance(lastSample(), marker), 0.15);
    EXPECT_EQ(d().picture1->accessibleDescription(), "Series 1: 2 points");
    clickPicture(onBar);
    EXPECT_TRUE(d().picture1->accessibleDescription().startsWith("Not snapped"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return d().picture1->accessibleDescription() == description; }, 5000))
        << d().picture1->accessibleDescription().toStdString();
}

TEST_F(SnapWindow, TheLoupeMarksTheLandingOnlyWhileSnappingIsOn) {
    const ViewPoint marker = figure.points("circle:8:0")[10];
    const QPointF near(marker.x + 2.5, marker.y + 1.5);
    startSampling();
    QTest::keyClick(&window(), Qt::Key_M);
    movePointer(near);
    const QImage before = d().picture1->grab().toImage();
    EXPECT_EQ(ringPixels(), 0);
    pressS();
    movePointer(near);
    EXPECT_GT(ringPixels(), 10);
    const QImage snapping = d().picture1->grab().toImage();
    EXPECT_NE(snapping, before) << "the ring and the label show";
    pressS();
    movePointer(near);
    EXPECT_EQ(d().picture1->grab().toImage(), before) << "off again, the area is as before";
}

TEST_F(SnapWindow, AMovedPointLandsAsAPressWouldWhileSnappingIsOn) {
    const ViewPoint first = figure.points("circle:8:0")[7];
    const ViewPoint other = figure.points("circle:8:0")[3];
    const QPointF beside(other.x + 2.6, other.y - 1.7);
    startSampling();
    clickPicture({first.x, first.y});
    // Off: the release stores where the drag left the point.
    ctrlDrag({first.x, first.y}, beside);
    EXPECT_NEAR(lastSample().x, beside.x(), 1e-9);
    EXPECT_NEAR(lastSample().y, beside.y(), 1e-9);
    // On: the marker's centre, as a press there would take it; one step.
    ctrlDrag(beside, {first.x + 0.4, first.y});
    pressS();
    ctrlDrag({first.x + 0.4, first.y}, beside);
    EXPECT_LT(distance(lastSample(), other), 0.15);
    EXPECT_EQ(state().sampleCount[0], 1);
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(lastSample().x, first.x + 0.4, 1e-9) << "undone to where the drag began";

    // A reference point moved near the frame lands on its line.
    const ViewPoint frame = figure.points("frame")[0];
    click(d().command3);
    clickPicture({frame.x + 30, frame.y + 38.3});
    ctrlDrag({frame.x + 30, frame.y + 38.3}, {frame.x + 3.2, frame.y + 38.3});
    EXPECT_LT(std::abs(state().points.axisPointX[1] - frame.x), 0.2);
    EXPECT_NEAR(state().points.axisPointY[1], frame.y + 38.3, 0.2);

    // Nothing clear there: it stays where it was let go, and the note says so.
    const ViewPoint bar = figure.points("bar")[0];
    startSampling();
    ctrlDrag({lastSample().x, lastSample().y}, {bar.x + 0.3, bar.y - 0.6});
    EXPECT_NEAR(lastSample().x, bar.x + 0.3, 1e-9);
    EXPECT_NEAR(lastSample().y, bar.y - 0.6, 1e-9);
    EXPECT_TRUE(d().picture1->accessibleDescription().startsWith("Not snapped"));
}

}  // namespace
