// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "extract_window.h"
#include "file_dialog.h"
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
        expectEveryControlWhole();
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
    // Waits for the preview to count `text` (Qt's own QTRY macros would
    // return from a test without failing it).
    void expectCount(const QString& text) const {
        EXPECT_TRUE(QTest::qWaitFor([&] { return count() == text; }))
            << "counted " << count().toStdString() << ", not " << text.toStdString();
        // What a screen reader reads of the label, which its name "Count" names.
        EXPECT_EQ(named<QLabel>("Count")->accessibleDescription(), count());
    }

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

    // Drags on the picture from `from` to `to` (picture positions) with the
    // left button, through a few moves.
    void dragPicture(ViewPoint from, ViewPoint to) {
        QWidget* picture = d().picture1;
        const auto send = [picture](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(picture, &event);
        };
        send(QEvent::MouseButtonPress, {from.x, from.y}, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step) {
            send(QEvent::MouseMove,
                 {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4},
                 Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, {to.x, to.y}, Qt::NoButton);
    }

    // Presses `button` and drags an area from `from` to `to`: no point is taken.
    void dragArea(const QString& button, ViewPoint from, ViewPoint to) {
        click(named<QAbstractButton>(button));
        EXPECT_TRUE(named<QAbstractButton>(button)->isChecked());
        const int before = state().sampleCount[state().currentSeries];
        dragPicture(from, to);
        EXPECT_EQ(state().sampleCount[state().currentSeries], before) << "the drag took a point";
        EXPECT_FALSE(named<QAbstractButton>(button)->isChecked());
    }

    // Every control of the window lies whole inside it, as large as it asks
    // to be, a wrapped label with room for all its lines.
    void expectEveryControlWhole() const {
        QApplication::processEvents();  // the layout follows a new text on its next turn
        for (const QWidget* w : extract->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->accessibleName().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(w->accessibleName().toStdString());
            const QRect inWindow(w->mapTo(extract, QPoint(0, 0)), w->size());
            EXPECT_TRUE(extract->rect().contains(inWindow));
            const QSize least = w->minimumSizeHint();
            EXPECT_GE(w->width(), least.width());
            EXPECT_GE(w->height(), least.height());
            if (w->hasHeightForWidth()) {
                EXPECT_GE(w->height(), w->heightForWidth(w->width()));
            }
        }
    }

    [[nodiscard]] QString markersFound(int n) const {
        return n == 1 ? QStringLiteral("1 marker found") : QString("%1 markers found").arg(n);
    }

    ExtractWindow* extract = nullptr;
    std::string mode;
};

// How many of `points` lie inside `r`.
int inside(const std::vector<ViewPoint>& points, const PictureRect& r) {
    return static_cast<int>(std::count_if(points.begin(), points.end(), [&](ViewPoint p) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    }));
}

// The colour of the pixel that holds the picture position (x, y) in
// `image`, a picture at actual size: what the area shows on the screen,
// its overlays included, or composes.
QColor colourAt(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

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
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return named<QWidget>("Colours")->findChildren<QAbstractButton*>().size() >= 3; }));

    pressFor("Pick colour", squares.front());
    expectCount(QString("%1 markers found").arg(squares.size()));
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
    expectCount(QString("%1 markers found").arg(squares.size()));
    click(named<QAbstractButton>("Add to series"));
    EXPECT_EQ(state().sampleCount[state().currentSeries], 500);
    EXPECT_TRUE(
        count().contains(QString("%1 left out: a series holds 500").arg(squares.size() - 5)))
        << count().toStdString();
    expectEveryControlWhole();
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
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return count().endsWith(" points") && !count().startsWith("0 "); }))
        << count().toStdString();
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

// "Like this one" on black diamonds of a figure with a black frame, its axes
// set on the frame: a press on one diamond finds the others by their shape
// (one or two that sit on the frame or another marker may be too unlike it)
// and nothing else, neither the frame nor the legend's diamond, and they are
// added in X order.
TEST_F(ExtractWindowTest, LikeThisOneFindsTheMarkersShapedAsThePressedOne) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& diamonds = figure.points("diamond:10:2");
    const std::vector<ViewPoint>& frame = figure.points("area");
    openOn("marker_extract");
    setAxes({frame[0].x, frame[1].y}, {frame[1].x, frame[1].y}, {frame[0].x, frame[1].y},
            {frame[0].x, frame[0].y});
    click(d().command5);
    mode = state().interactionMode;
    pressFor("Like this one", {diamonds[3].x + 2, diamonds[3].y - 1});
    EXPECT_TRUE(QTest::qWaitFor([&] { return named<QAbstractButton>("Add to series")->isEnabled(); }))
        << count().toStdString();
    click(named<QAbstractButton>("Add to series"));
    const std::vector<ViewPoint> added = samples();
    EXPECT_EQ(count(), markersFound(static_cast<int>(added.size())));
    EXPECT_GE(added.size() + 2, diamonds.size());
    for (const ViewPoint p : added) {
        const bool diamond = std::any_of(diamonds.begin(), diamonds.end(), [&](ViewPoint t) {
            return std::hypot(p.x - t.x, p.y - t.y) <= 0.5;
        });
        EXPECT_TRUE(diamond) << "taken at " << p.x << ", " << p.y << ", where no diamond is";
    }
    EXPECT_TRUE(std::is_sorted(added.begin(), added.end(),
                               [](ViewPoint a, ViewPoint b) { return a.x < b.x; }));
}

// Areas dragged on the picture: the preview counts the red squares inside the
// limits and outside the exclude areas, as the truth puts them; several of
// each are kept, shown on the screen only while the window is open, and
// "Clear areas" brings back the whole picture.
TEST_F(ExtractWindowTest, AreasDraggedOnThePictureLimitAndExcludeWhatIsFound) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    const std::vector<ViewPoint>& frame = figure.points("area");
    openOn("marker_extract");
    EXPECT_FALSE(named<QAbstractButton>("Clear areas")->isEnabled());
    pressFor("Pick colour", squares.front());
    const int all = static_cast<int>(squares.size());
    expectCount(markersFound(all));

    // A limit over the left part of the frame, its right edge clear of every square.
    double middle = (frame[0].x + frame[1].x) / 2;
    while (std::any_of(squares.begin(), squares.end(),
                       [&](ViewPoint p) { return std::abs(p.x - middle) < 8; })) {
        middle += 1;
    }
    const PictureRect left{frame[0].x + 2, frame[0].y + 2, middle, frame[1].y - 2};
    dragArea("Limit to area", {left.right, left.bottom}, {left.left, left.top});
    const int inLeft = inside(squares, left);
    ASSERT_GT(inLeft, 2);
    ASSERT_LT(inLeft, all);
    expectCount(markersFound(inLeft));
    EXPECT_TRUE(named<QAbstractButton>("Clear areas")->isEnabled());

    // An exclude area round one square of the limit, hatched red on the screen.
    const ViewPoint out = *std::find_if(squares.begin(), squares.end(), [&](ViewPoint p) {
        return inside({p}, left) == 1;
    });
    const PictureRect hole{out.x - 9, out.y - 9, out.x + 9, out.y + 9};
    dragArea("Exclude area", {hole.left, hole.top}, {hole.right, hole.bottom});
    expectCount(markersFound(inLeft - 1));

    // A second limit round one square of the right part.
    const ViewPoint right = *std::find_if(squares.begin(), squares.end(), [&](ViewPoint p) {
        return p.x > middle + 10;
    });
    dragArea("Limit to area", {right.x - 7, right.y - 7}, {right.x + 7, right.y + 7});
    expectCount(markersFound(inLeft));

    // On the screen: the limit's dashed outline, the exclude area's hatching;
    // never in the picture the area composes for output.
    const QImage shown = d().picture1->grab().toImage();
    const QImage composed = d().picture1->composedImage();
    int outline = 0;
    for (int y = int(left.top) + 20; y < int(left.bottom) - 20; ++y) {
        const QColor c = colourAt(shown, left.left, y);
        outline += c.blue() > 180 && c.red() < 60 && c.green() < 120 ? 1 : 0;
        const std::size_t pixel = std::size_t(y) * std::size_t(figure.width) +
                                  static_cast<std::size_t>(std::lround(left.left));
        EXPECT_EQ(colourAt(composed, left.left, y), QColor(figure.pixels[pixel]))
            << "the outline went into the composed picture at y " << y;
    }
    EXPECT_GT(outline, 10) << "no dashed outline along the limit's left edge";
    int hatched = 0;
    for (double y = hole.top + 2; y < hole.bottom - 2; y += 1) {
        for (double x = hole.left + 2; x < hole.right - 2; x += 1) {
            const QColor c = colourAt(shown, x, y);
            const bool square = std::abs(x - out.x) < 6 && std::abs(y - out.y) < 6;
            hatched += !square && c.red() > 150 && c.green() < 150 && c.blue() < 150 ? 1 : 0;
        }
    }
    EXPECT_GT(hatched, 3) << "no hatching inside the exclude area";

    // Hidden, the window's areas are not shown, and they are kept.
    // E hides it from inside it too, where its clicks made it the active window.
    ASSERT_EQ(QApplication::activeWindow(), extract);
    QTest::keyClick(extract, Qt::Key_E);
    ASSERT_FALSE(extract->isVisible());
    const QImage hidden = d().picture1->grab().toImage();
    for (int y = int(left.top) + 20; y < int(left.top) + 30; ++y) {
        EXPECT_EQ(colourAt(hidden, left.left, y), colourAt(composed, left.left, y));
    }
    QTest::keyClick(&window(), Qt::Key_E);
    expectCount(markersFound(inLeft));

    click(named<QAbstractButton>("Clear areas"));
    expectCount(markersFound(all));
    EXPECT_FALSE(named<QAbstractButton>("Clear areas")->isEnabled());
}

// A press without a drag takes the area's first corner and the next press
// its opposite one (the way Enter at the keyboard cross-hair spans one); an
// area round a single marker counts it in the singular.
TEST_F(ExtractWindowTest, TwoPressesSpanAnAreaAsADragDoes) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    openOn("marker_extract");
    pressFor("Pick colour", squares.front());
    expectCount(markersFound(static_cast<int>(squares.size())));
    const ViewPoint one = squares.back();
    click(named<QAbstractButton>("Limit to area"));
    clickPicture({one.x - 7, one.y - 7});
    EXPECT_TRUE(named<QAbstractButton>("Limit to area")->isChecked()) << "a click ended the area";
    movePointer({one.x + 7, one.y + 7});
    clickPicture({one.x + 7, one.y + 7});
    EXPECT_FALSE(named<QAbstractButton>("Limit to area")->isChecked());
    EXPECT_EQ(state().sampleCount[state().currentSeries], 0);
    expectCount(QString("1 marker found"));
}

// The areas go with a session: saved with Ctrl+S, cleared, and opened again,
// the preview counts as it did with them.
TEST_F(ExtractWindowTest, AreasAreKeptInTheSession) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    const QString session = tempPath("areas.vardelk");
    const FileDialogFunction previous = setFileDialogFunction([&](const FileDialogCall&) {
        return FileDialogAnswer{true, session.toStdString(), 0};
    });
    openOn("marker_extract");
    pressFor("Pick colour", squares.front());
    const ViewPoint a = squares[0], b = squares[1];
    dragArea("Limit to area", {a.x - 7, a.y - 7}, {a.x + 7, a.y + 7});
    dragArea("Limit to area", {b.x - 7, b.y - 7}, {b.x + 7, b.y + 7});
    dragArea("Exclude area", {b.x - 6, b.y - 6}, {b.x + 6, b.y + 6});
    expectCount(QString("1 marker found"));
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    click(named<QAbstractButton>("Clear areas"));
    expectCount(markersFound(static_cast<int>(squares.size())));

    ASSERT_TRUE(window().openSessionFile(session.toStdString()));
    setFileDialogFunction(previous);
    expectCount(QString("1 marker found"));
    EXPECT_TRUE(named<QAbstractButton>("Clear areas")->isEnabled());
}

}  // namespace
