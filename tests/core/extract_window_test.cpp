// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "extract_window.h"
#include "file_dialog.h"
#include "figure_file.h"
#include "main_window_fixture.h"
#include "speaking_language.h"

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
        openExtract();
        EXPECT_EQ(extract->windowTitle(), "Extract");
        expectEveryControlWhole();
    }

    void openExtract() {
        QTest::keyClick(&window(), Qt::Key_E);
        extract = window().findChild<ExtractWindow*>();
        ASSERT_NE(extract, nullptr);
        ASSERT_TRUE(extract->isVisible());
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

// The default area, where the extraction looks while the user has set no
// limit, is outlined on the screen 3 pixels beyond the reference points: not
// in the composed picture, not while a limit is set, not once the window is hidden.
TEST_F(ExtractWindowTest, TheDefaultAreaIsOutlinedWhileNoLimitIsSet) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& frame = figure.points("area");
    openOn("marker_extract");
    const double left = frame[0].x, top = frame[0].y, right = frame[1].x, bottom = frame[1].y;
    setAxes({left, bottom}, {right, bottom}, {left, bottom}, {left, top});
    const ReferencePoints& points = state().points;
    const double edge = *std::min_element(points.axisPointX.begin() + 1,
                                          points.axisPointX.begin() + 5) - 3;
    const QImage composed = d().picture1->composedImage();
    // Grey dots with white ones between them along the area's left edge
    // (the figure is white there), one pixel wide.
    const auto dots = [&](double x) {
        QApplication::processEvents();
        const QImage shown = d().picture1->grab().toImage();
        int grey = 0, white = 0, changed = 0;
        for (double y = top + 20; y < bottom - 20; y += 1) {
            const QColor c = colourAt(shown, x, y);
            const bool plain = c.red() == c.green() && c.green() == c.blue();
            grey += plain && std::abs(c.red() - 128) < 10 ? 1 : 0;
            white += plain && c.red() == 255 ? 1 : 0;
            changed += c != colourAt(composed, x, y) ? 1 : 0;
        }
        return std::tuple(grey, white, changed);
    };
    const auto [grey, white, changed] = dots(edge);
    EXPECT_GT(grey, 20);
    EXPECT_GT(white, 20);
    EXPECT_GE(changed, grey);
    EXPECT_EQ(std::get<2>(dots(edge - 1)), 0) << "the outline is wider than a pixel";
    EXPECT_EQ(std::get<2>(dots(edge + 1)), 0) << "the outline is wider than a pixel";
    for (double y = top + 20; y < bottom - 20; y += 1) {
        const std::size_t pixel = std::size_t(std::lround(y)) * std::size_t(figure.width) +
                                  static_cast<std::size_t>(std::lround(edge));
        ASSERT_EQ(colourAt(composed, edge, y), QColor(figure.pixels[pixel]))
            << "the outline went into the composed picture at y " << y;
    }

    dragArea("Limit to area", {left + 10, top + 10}, {left + 60, top + 60});
    EXPECT_EQ(std::get<2>(dots(edge)), 0) << "the default outlined beside a limit of the user's";
    click(named<QAbstractButton>("Clear areas"));
    EXPECT_EQ(std::get<2>(dots(edge)), changed);
    QTest::keyClick(&window(), Qt::Key_E);
    ASSERT_FALSE(extract->isVisible());
    EXPECT_EQ(std::get<2>(dots(edge)), 0) << "outlined with the window hidden";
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

// The room a control's style gives its caption, and the caption's size by
// the control's own font: a button's label inside its frame and margins, a
// radio button's beside its indicator, a label's inside its own margins.
struct Caption {
    QString text;
    QRect room;
    QSize size;
};

std::optional<Caption> captionOf(const QWidget* w) {
    const QFontMetrics metrics(w->font());
    QString text;
    QRect room;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = text;
        const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
        room = w->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, b);
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
        text = l->text();
        room = l->contentsRect();
        if (l->wordWrap()) {
            const QRect wrapped = metrics.boundingRect(room, Qt::TextWordWrap, text);
            return Caption{text, room, wrapped.size()};
        }
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return Caption{text, room, {metrics.horizontalAdvance(text), metrics.height()}};
}

class ExtractCaptionTest : public ExtractWindowTest,
                           public testing::WithParamInterface<const char*> {};

// No caption of the window is cut off in any language the program speaks,
// with a curve's and a preview's captions too.
TEST_P(ExtractCaptionTest, EveryCaptionFitsItsControl) {
    const Language language(QString::fromLatin1(GetParam()));
    open();
    openExtract();
    const auto expectFits = [&] {
        QApplication::processEvents();
        for (const QWidget* w : extract->findChildren<QWidget*>()) {
            const std::optional<Caption> caption = w->isVisible() ? captionOf(w) : std::nullopt;
            if (!caption) {
                continue;
            }
            SCOPED_TRACE(caption->text.toStdString());
            EXPECT_LE(caption->size.width(), caption->room.width());
            EXPECT_LE(caption->size.height(), caption->room.height());
            // As wide as its style asks, margins beside the caption included.
            if (qobject_cast<const QPushButton*>(w) != nullptr) {
                EXPECT_GE(w->width(), w->sizeHint().width());
            }
        }
    };
    expectFits();
    click(named<QAbstractButton>(QCoreApplication::translate("vardelk", "Curve")));
    expectFits();
}

INSTANTIATE_TEST_SUITE_P(Languages, ExtractCaptionTest, testing::Values("en", "de", "ja"));

}  // namespace
