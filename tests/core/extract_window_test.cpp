// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "extract_commands.h"
#include "extract_window.h"
#include "figure_file.h"
#include "main_window_fixture.h"

// The Extract window on the real main window, on figures rendered by
// matplotlib with their true positions: the presses it asks for take no
// point, the preview counts what it finds, and "Add to series" appends it
// as clicked samples, in X order for markers and path order for a curve.

namespace {

class ExtractWindowTest : public MainWindowTest {
protected:
    // Opens the window on `figure` and the Extract window with E.
    void openOn(const std::string& figure) {
        open();
        const QString path = QString::fromStdString(figureFolder() + "/" + figure + ".ppm");
        ASSERT_TRUE(window().loadPictureFile(path));
        // Sampling on: a press the Extract window asked for must still take no point.
        click(d().command5);
        mode = state().interactionMode;
        QTest::keyClick(&window(), Qt::Key_E);
        extract = window().findChild<ExtractWindow*>();
        ASSERT_NE(extract, nullptr);
        ASSERT_TRUE(extract->isVisible());
        EXPECT_EQ(extract->windowTitle(), "Extract");
    }

    template <typename T = QWidget>
    T* named(const QString& name) const {
        for (T* w : extract->findChildren<T*>()) {
            if (w->accessibleName() == name) {
                return w;
            }
        }
        ADD_FAILURE() << "no control named " << name.toStdString();
        return nullptr;
    }

    [[nodiscard]] QString count() const { return named<QLabel>("Count")->text(); }

    [[nodiscard]] std::vector<ViewPoint> samples() const {
        std::vector<ViewPoint> out;
        const int s = state().currentSeries;
        for (int i = 1; i <= state().sampleCount[s]; ++i) {
            out.push_back({state().samplePixels[i][2 * s], state().samplePixels[i][2 * s + 1]});
        }
        return out;
    }

    void pressFor(const QString& button, ViewPoint at) {
        click(named<QAbstractButton>(button));
        const int before = state().sampleCount[state().currentSeries];
        clickPicture({at.x, at.y});
        EXPECT_EQ(state().sampleCount[state().currentSeries], before) << "the press took a point";
        EXPECT_EQ(state().interactionMode, mode);
    }

    ExtractWindow* extract = nullptr;
    std::string mode;
};

// Every point of `found` lies within `within` pixels of a point of `truth`,
// and every point of `truth` has one of `found` that close.
void expectSameMarkers(const std::vector<ViewPoint>& found, const std::vector<ViewPoint>& truth,
                       double within) {
    ASSERT_EQ(found.size(), truth.size());
    for (const ViewPoint t : truth) {
        const bool near = std::any_of(found.begin(), found.end(), [&](ViewPoint f) {
            return std::hypot(f.x - t.x, f.y - t.y) <= within;
        });
        EXPECT_TRUE(near) << "no marker found at " << t.x << ", " << t.y;
    }
}

TEST_F(ExtractWindowTest, MarkersOfAPickedColourAreAddedInXOrderAndTakenBackOneByOne) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    openOn("marker_extract");
    EXPECT_TRUE(named<QRadioButton>("Markers")->isChecked());
    EXPECT_EQ(named<QSpinBox>("Colour tolerance")->value(), 80);
    // The picture's colours come as swatches once they are counted.
    QTRY_VERIFY(named<QWidget>("Colours")->findChildren<QAbstractButton*>().size() >= 3);

    pressFor("Pick colour", squares.front());
    QTRY_COMPARE(count(), QString("%1 markers found").arg(squares.size()));
    ASSERT_TRUE(named<QAbstractButton>("Add to series")->isEnabled());
    click(named<QAbstractButton>("Add to series"));

    const std::vector<ViewPoint> added = samples();
    expectSameMarkers(added, squares, 0.5);
    EXPECT_TRUE(std::is_sorted(added.begin(), added.end(),
                               [](ViewPoint a, ViewPoint b) { return a.x < b.x; }));
    EXPECT_EQ(state().interactionMode, mode);
    EXPECT_EQ(d().check1[state().currentSeries]->text().trimmed(), QString::number(squares.size()));
    click(d().command10);
    EXPECT_EQ(state().sampleCount[state().currentSeries], static_cast<int>(squares.size()) - 1);
    // The addition is one step of the history: one Ctrl+Z after the arrow's
    // step takes all of it back.
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().sampleCount[state().currentSeries], 0);
}

TEST_F(ExtractWindowTest, ASeriesTakesNoMoreThan500AndTheLabelSaysHowManyWereLeftOut) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    openOn("marker_extract");
    const int clicked = 500 - 5;
    for (int i = 0; i < clicked; ++i) {
        clickPicture({1.0 + i % 20, 1.0 + i / 20});
    }
    ASSERT_EQ(state().sampleCount[state().currentSeries], clicked);
    pressFor("Pick colour", squares.front());
    QTRY_COMPARE(count(), QString("%1 markers found").arg(squares.size()));
    click(named<QAbstractButton>("Add to series"));
    EXPECT_EQ(state().sampleCount[state().currentSeries], 500);
    EXPECT_TRUE(
        count().contains(QString("%1 left out: a series holds 500").arg(squares.size() - 5)))
        << count().toStdString();
    // The five taken are the first five in X order.
    const std::vector<ViewPoint> all = samples();
    std::vector<double> xs;
    for (const ViewPoint p : squares) {
        xs.push_back(p.x);
    }
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(all[clicked + i].x, xs[i], 0.5);
    }
}

TEST_F(ExtractWindowTest, ACurveStartedByAPressIsAddedInPathOrder) {
    const FigureFile figure = loadFigure("curve_w2");
    const std::vector<ViewPoint>& curve = figure.points("curve");
    openOn("curve_w2");
    click(named<QAbstractButton>("Curve"));
    pressFor("Start at", figure.points("seed").front());
    QTRY_VERIFY(count().endsWith(" points") && !count().startsWith("0 "));
    click(named<QAbstractButton>("Add to series"));
    const std::vector<ViewPoint> added = samples();
    ASSERT_GT(added.size(), 20u);
    EXPECT_EQ(count(), QString("%1 points").arg(added.size()));
    int far = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
        far += distanceToPolyline(added[i], curve) > 1 ? 1 : 0;
        if (i > 0) {
            // Path order: each point the spacing (10) along from the one before.
            const double step =
                std::hypot(added[i].x - added[i - 1].x, added[i].y - added[i - 1].y);
            EXPECT_LE(step, 10.5) << "at " << i;
        }
    }
    EXPECT_LE(far, static_cast<int>(added.size()) / 100);
}

TEST(MarkersInSeriesOrder, FollowTheCalibratedXOrPictureXWithoutIt) {
    DigitizingState state;
    const std::vector<ViewPoint> markers = {{200, 10}, {100, 50}, {300, 20}, {100, 40}};
    // No X reference points: by picture x, then y.
    EXPECT_EQ(markersInSeriesOrder(state, markers),
              (std::vector<ViewPoint>{{100, 40}, {100, 50}, {200, 10}, {300, 20}}));
    // A reversed X axis: its minimum on the right.
    state.points.axisPointX[1] = 350;
    state.points.axisPointY[1] = 250;
    state.points.axisPointX[2] = 50;
    state.points.axisPointY[2] = 250;
    state.settings.XaxisMin = 0;
    state.settings.XaxisMax = 10;
    EXPECT_EQ(markersInSeriesOrder(state, markers),
              (std::vector<ViewPoint>{{300, 20}, {200, 10}, {100, 40}, {100, 50}}));
}

}  // namespace
