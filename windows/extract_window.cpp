// SPDX-License-Identifier: MIT
#include "extract_window.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace {

// Looks up a caption that the caller marked with QT_TRANSLATE_NOOP in the same context. Without a
// translation the text comes back unchanged.
QString translated(const char* text) {
    return QCoreApplication::translate("vardelk", text);
}

// The colour as "#rrggbb": 255, 0, 128 gives "#ff0080". It serves the style sheets as well as the
// tool tips and accessible names.
QString colourName(Rgb c) {
    return QColor(c.red, c.green, c.blue).name();
}

// No colour gives a dashed empty frame, so that "none picked" does not look like a picked white or
// grey.
void paintSwatch(QWidget* w, std::optional<Rgb> c) {
    w->setStyleSheet(
        c ? QStringLiteral("background-color: %1; border: 1px solid black;").arg(colourName(*c))
          : QStringLiteral("border: 1px dashed gray;"));
}

// A button that stays down while the window waits for its press on the picture. Being checkable,
// it passes its new state to clicked(): true when it went down, false when it came up again.
QPushButton* pressButton(const char* text, QWidget* parent) {
    auto* b = new QPushButton(translated(text), parent);
    b->setCheckable(true);
    b->setAccessibleName(translated(text));
    return b;
}

// The box clamps to its range and rounds to one decimal, so value() can differ from the number it
// was given.
QDoubleSpinBox* distanceBox(const char* name, double min, double max, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(1);
    box->setAccessibleName(translated(name));
    return box;
}

}  // namespace

// Builds the controls row by row and connects them to the signals. Settings are not filled in
// here: swatch, counts, enabled states and checked buttons are right only after the first
// show(view).
ExtractWindow::ExtractWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QCoreApplication::translate("vardelk", "Extract"));
    auto* grid = new QGridLayout(this);
    // As large as its controls ask, growing with a count of two lines: no
    // size leaves a control cut off, and no window manager offers a resize.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    int row = 0;

    pick_ = pressButton(QT_TRANSLATE_NOOP("vardelk", "Pick colour"), this);
    swatch_ = new QLabel(this);
    swatch_->setFixedSize(24, 24);
    swatch_->setAccessibleName(QCoreApplication::translate("vardelk", "Picked colour"));
    grid->addWidget(pick_, row, 0);
    grid->addWidget(swatch_, row, 1);
    // clicked() comes from the user's action and not from setChecked(), so show() can move the
    // button without asking for a press again. Releasing the button by hand asks for None, which
    // ends the waiting.
    connect(pick_, &QPushButton::clicked, this, [this](bool on) {
        emit pressAsked(on ? ExtractPress::PickColour : ExtractPress::None);
    });

    ++row;
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Colour tolerance"), this),
                    row, 0);
    tolerance_ = new QSpinBox(this);
    tolerance_->setRange(0, 255);
    tolerance_->setAccessibleName(QCoreApplication::translate("vardelk", "Colour tolerance"));
    grid->addWidget(tolerance_, row, 1);
    // Unlike clicked(), valueChanged() also fires when the program sets the value. That is why
    // show() blocks the box's signals while it writes to it; the two distance boxes below work the
    // same way.
    connect(tolerance_, &QSpinBox::valueChanged, this, &ExtractWindow::toleranceEdited);

    ++row;
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Colours"), this), row, 0);
    ++row;
    colours_ = new QWidget(this);
    colours_->setAccessibleName(QCoreApplication::translate("vardelk", "Colours"));
    colourRow_ = new QHBoxLayout(colours_);
    colourRow_->setContentsMargins(0, 0, 0, 0);
    colourRow_->setSpacing(2);
    // The stretch pushes the swatches to the left and must stay the last item of the row: show()
    // inserts before it and counts on it when it clears the row.
    colourRow_->addStretch();
    grid->addWidget(colours_, row, 0, 1, 2);

    ++row;
    markers_ = new QRadioButton(QCoreApplication::translate("vardelk", "Markers"), this);
    curve_ = new QRadioButton(QCoreApplication::translate("vardelk", "Curve"), this);
    markers_->setAccessibleName(QCoreApplication::translate("vardelk", "Markers"));
    curve_->setAccessibleName(QCoreApplication::translate("vardelk", "Curve"));
    auto* what = new QButtonGroup(this);
    what->addButton(markers_);
    what->addButton(curve_);
    like_ = pressButton(QT_TRANSLATE_NOOP("vardelk", "Like this one"), this);
    start_ = pressButton(QT_TRANSLATE_NOOP("vardelk", "Start at"), this);
    grid->addWidget(markers_, row, 0);
    grid->addWidget(like_, row, 1);
    ++row;
    grid->addWidget(curve_, row, 0);
    grid->addWidget(start_, row, 1);
    // Connected to clicked() rather than toggled(), so that the setChecked() calls in show() do
    // not come back as a choice of the user.
    connect(markers_, &QRadioButton::clicked, this,
            [this] { emit targetChosen(ExtractionSettings::Target::Markers); });
    connect(curve_, &QRadioButton::clicked, this,
            [this] { emit targetChosen(ExtractionSettings::Target::Curve); });
    connect(like_, &QPushButton::clicked, this, [this](bool on) {
        emit pressAsked(on ? ExtractPress::LikeThisOne : ExtractPress::None);
    });
    connect(start_, &QPushButton::clicked, this,
            [this](bool on) { emit pressAsked(on ? ExtractPress::StartAt : ExtractPress::None); });

    ++row;
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Spacing"), this), row, 0);
    spacing_ = distanceBox(QT_TRANSLATE_NOOP("vardelk", "Spacing"), 1, 1000, this);
    grid->addWidget(spacing_, row, 1);
    ++row;
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Gap"), this), row, 0);
    gap_ = distanceBox(QT_TRANSLATE_NOOP("vardelk", "Gap"), 0, 100, this);
    grid->addWidget(gap_, row, 1);
    connect(spacing_, &QDoubleSpinBox::valueChanged, this, &ExtractWindow::spacingEdited);
    connect(gap_, &QDoubleSpinBox::valueChanged, this, &ExtractWindow::gapEdited);

    ++row;
    limit_ = pressButton(QT_TRANSLATE_NOOP("vardelk", "Limit to area"), this);
    exclude_ = pressButton(QT_TRANSLATE_NOOP("vardelk", "Exclude area"), this);
    // A row each, so that no language's two captions side by side widen the
    // window over the main window's controls.
    grid->addWidget(limit_, row, 0, 1, 2);
    ++row;
    grid->addWidget(exclude_, row, 0, 1, 2);
    ++row;
    clearAreas_ = new QPushButton(QCoreApplication::translate("vardelk", "Clear areas"), this);
    clearAreas_->setAccessibleName(QCoreApplication::translate("vardelk", "Clear areas"));
    grid->addWidget(clearAreas_, row, 0, 1, 2);
    connect(limit_, &QPushButton::clicked, this, [this](bool on) {
        emit pressAsked(on ? ExtractPress::LimitArea : ExtractPress::None);
    });
    connect(exclude_, &QPushButton::clicked, this, [this](bool on) {
        emit pressAsked(on ? ExtractPress::ExcludeArea : ExtractPress::None);
    });
    connect(clearAreas_, &QPushButton::clicked, this, &ExtractWindow::clearAreasClicked);

    ++row;
    count_ = new QLabel(this);
    count_->setAccessibleName(QCoreApplication::translate("vardelk", "Count"));
    count_->setWordWrap(true);
    count_->setMinimumWidth(200);
    grid->addWidget(count_, row, 0, 1, 2);
    ++row;
    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);  // no share to tell: it only says work goes on
    busy_->setTextVisible(false);
    busy_->setMaximumHeight(8);
    busy_->setAccessibleName(QCoreApplication::translate("vardelk", "Working"));
    // Kept in the layout while hidden so that the window does not jump.
    QSizePolicy keep = busy_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    busy_->setSizePolicy(keep);
    busy_->hide();
    grid->addWidget(busy_, row, 0, 1, 2);
    ++row;
    add_ = new QPushButton(QCoreApplication::translate("vardelk", "Add to series"), this);
    add_->setAccessibleName(QCoreApplication::translate("vardelk", "Add to series"));
    grid->addWidget(add_, row, 0, 1, 2);
    connect(add_, &QPushButton::clicked, this, &ExtractWindow::addClicked);
}

// Writes the whole view into the controls without sending any of the edit signals, so the receiver
// of a signal can answer it with show() and start no loop. Despite the name it does not make the
// window visible; the inherited show() without arguments does that.
void ExtractWindow::show(const ExtractView& view) {
    const ExtractionSettings& s = view.settings;
    const std::pair<QPushButton*, ExtractPress> presses[] = {
        {pick_, ExtractPress::PickColour}, {like_, ExtractPress::LikeThisOne},
        {start_, ExtractPress::StartAt},   {limit_, ExtractPress::LimitArea},
        {exclude_, ExtractPress::ExcludeArea},
    };
    // At most one of the five is down, as `waiting` holds a single value, and None lets all of
    // them up. A click has already toggled its button by itself, so this also corrects the one
    // clicked when the view says otherwise.
    for (const auto& [button, press] : presses) {
        const QSignalBlocker quiet(button);
        button->setChecked(view.waiting == press);
    }
    paintSwatch(swatch_, s.colour);
    swatch_->setToolTip(s.colour ? colourName(*s.colour) : QString());
    // An equal value is not written again, here and in the two boxes below: setting it would
    // reformat text that is still being typed, for example "5." to "5.0" in a distance box.
    if (tolerance_->value() != s.tolerance) {
        const QSignalBlocker quiet(tolerance_);
        tolerance_->setValue(s.tolerance);
    }
    // A setting with more decimals than the box keeps, such as 2.25, never compares equal and is
    // written at each call; with the signals blocked, the rounded value does not travel back as an
    // edit.
    if (spacing_->value() != s.spacing) {
        const QSignalBlocker quiet(spacing_);
        spacing_->setValue(s.spacing);
    }
    if (gap_->value() != s.gap) {
        const QSignalBlocker quiet(gap_);
        gap_->setValue(s.gap);
    }
    const bool curve = s.what == ExtractionSettings::Target::Curve;
    // Qt ignores unchecking the selected button of an exclusive group, so the first call does
    // nothing when the target changes to the curve. Checking curve_ in the second call is what
    // releases markers_.
    markers_->setChecked(!curve);
    curve_->setChecked(curve);
    // Each target enables only the controls that belong to it; the values in the disabled boxes
    // stay as they are.
    like_->setEnabled(!curve);
    start_->setEnabled(curve);
    spacing_->setEnabled(curve);
    gap_->setEnabled(curve);
    // The swatches are rebuilt only when the list differs, so repeated calls with the same colours
    // keep the buttons, and any focus on them, in place.
    if (view.colours != shownColours_) {
        shownColours_ = view.colours;
        // Stops at one item, the stretch that the constructor put at the end.
        while (colourRow_->count() > 1) {
            // The layout's item is the caller's once taken, as its widget is.
            QLayoutItem* item = colourRow_->takeAt(0);
            delete item->widget();
            delete item;
        }
        int i = 0;
        for (const Rgb c : view.colours) {
            auto* b = new QToolButton(colours_);
            b->setFixedSize(22, 22);
            b->setAccessibleName(colourName(c));
            b->setToolTip(colourName(c));
            paintSwatch(b, c);
            // The colour is captured by value, since the loop variable is gone by the time of the
            // click.
            connect(b, &QToolButton::clicked, this, [this, c] { emit colourChosen(c); });
            // Inserting at 0, 1, 2 and so on keeps the order of the list and leaves the stretch
            // behind the last swatch.
            colourRow_->insertWidget(i++, b);
        }
    }
    clearAreas_->setEnabled(!s.limitAreas.empty() || !s.excludeAreas.empty());
    count_->setText(view.count);
    // A label named by its accessible name shows a screen reader no text of
    // its own: the count is read as its description, announced as it changes.
    count_->setAccessibleDescription(view.count);
    busy_->setVisible(view.busy);
    add_->setEnabled(view.canAdd);
}

// Reached by every way of hiding, closing from the title bar included, so hidden() is the one
// place to learn that the window went away.
void ExtractWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

namespace {

// Draws the previewed points at their place in the current view, worked out at each paint so that
// they follow zoom and scroll. The list is shared, not copied: whoever holds it can change it, and
// the next paint shows the new points.
class ExtractPreviewOverlay : public PictureOverlay {
public:
    // The pointer must not be null, as paint() reads through it unchecked; an empty list is the
    // way to show nothing.
    explicit ExtractPreviewOverlay(std::shared_ptr<const std::vector<ViewPoint>> points)
        : points_(std::move(points)) {}
    [[nodiscard]] bool followsPointer() const override { return false; }
    [[nodiscard]] QRegion region(const OverlayScene& scene) const override {
        // The points may lie anywhere in the picture, so the whole visible area is claimed rather
        // than a region for each mark.
        return QRegion(QRect(QPoint(0, 0), scene.area));
    }
    void paint(QPainter& painter, const OverlayScene& scene) const override {
        if (points_->empty()) {
            return;
        }
        // Magenta with a white halo reads on dark and light figures alike.
        const QPen halo(QColor(255, 255, 255), 3);
        const QPen pen(QColor(255, 0, 255), 1);
        painter.setBrush(Qt::NoBrush);
        // Points off the area are skipped, with a margin of 8 pixels because a mark reaches 4
        // pixels from its centre. One at x = -3 spans -7 to 1, and its right edge is still drawn.
        const QRectF visible(QPointF(-8, -8), QSizeF(scene.area) + QSizeF(16, 16));
        // All halos are drawn before any coloured outline. Drawn point by point, the halo of one
        // mark would cover the outline of a close neighbour.
        for (const QPen& p : {halo, pen}) {
            painter.setPen(p);
            for (const ViewPoint point : *points_) {
                // Half a picture pixel is added, so a point at 10, 20 is marked around 10.5, 20.5,
                // the middle of that pixel. The square itself has a fixed size on the screen,
                // whatever the zoom.
                const ViewPoint a = areaAt(scene.view, {point.x + 0.5, point.y + 0.5});
                if (visible.contains(a.x, a.y)) {
                    painter.drawRect(QRectF(a.x - 4, a.y - 4, 8, 8));
                }
            }
        }
    }

private:
    std::shared_ptr<const std::vector<ViewPoint>> points_;
};

}  // namespace

std::unique_ptr<PictureOverlay> makeExtractPreviewOverlay(
    std::shared_ptr<const std::vector<ViewPoint>> points) {
    return std::make_unique<ExtractPreviewOverlay>(std::move(points));
}

namespace {

// Draws the areas from the bottom up: the default area, the limits, the exclude areas, then the
// one being dragged, so that the last stays visible over the others. The marks are shared with
// their holder and read afresh at each paint; the pointer must not be null.
class ExtractAreaOverlay : public PictureOverlay {
public:
    explicit ExtractAreaOverlay(std::shared_ptr<const ExtractAreaMarks> marks)
        : marks_(std::move(marks)) {}
    [[nodiscard]] bool followsPointer() const override { return false; }
    [[nodiscard]] QRegion region(const OverlayScene& scene) const override {
        return QRegion(QRect(QPoint(0, 0), scene.area));
    }
    void paint(QPainter& painter, const OverlayScene& scene) const override {
        if (marks_->effective) {
            const QRectF box = onScreen(scene, *marks_->effective);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(255, 255, 255), 1));
            painter.drawRect(box);
            // The dots go over the solid white line just drawn, which shows through the gaps, so
            // grey and white alternate.
            painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
            painter.drawRect(box);
        }
        for (const PictureRect& r : marks_->limits) {
            paintArea(painter, scene, r, false);
        }
        for (const PictureRect& r : marks_->excludes) {
            paintArea(painter, scene, r, true);
        }
        if (marks_->dragged) {
            // The dragged area already has the look it will have as a limit or an exclude area.
            paintArea(painter, scene, *marks_->dragged, marks_->draggedExcludes);
        }
    }

private:
    // The outline of `r` on the screen pixels that hold its edges, where the
    // presses were.
    static QRectF onScreen(const OverlayScene& scene, const PictureRect& r) {
        const ViewPoint a = areaOfPoint(scene.view, {r.left, r.top});
        const ViewPoint b = areaOfPoint(scene.view, {r.right, r.bottom});
        // Each edge is rounded to the nearest whole pixel and then moved to that pixel's centre,
        // so that a line one pixel wide fills exactly one row or column: 12.3 becomes 12.5, and
        // 12.7 becomes 13.5.
        return {QPointF(std::floor(a.x + 0.5) + 0.5, std::floor(a.y + 0.5) + 0.5),
                QPointF(std::floor(b.x + 0.5) + 0.5, std::floor(b.y + 0.5) + 0.5)};
    }

    static void paintArea(QPainter& painter, const OverlayScene& scene, const PictureRect& r,
                          bool excludes) {
        const QRectF box = onScreen(scene, r);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QColor colour = excludes ? QColor(220, 0, 0) : QColor(0, 70, 230);
        // The hatching comes first, so that the outline drawn afterwards lies on top of it.
        if (excludes) {
            constexpr int kHatchSpacing = 6;
            // The clip rectangle must not outlast the hatching: it would cut the outer half of the
            // white outline and everything painted later.
            painter.save();
            painter.setClipRect(box);
            painter.setPen(QPen(QColor(220, 0, 0, 170), 1));
            const double h = box.height();
            // Each line rises at 45 degrees from the bottom edge to the top. Starting at -h fills
            // the upper left corner too: a box 20 wide and 12 high gets lines at -12, -6, 0, 6, 12
            // and 18. The clip cuts off what sticks out at the sides.
            for (double d = -h; d < box.width(); d += kHatchSpacing) {
                painter.drawLine(QPointF(box.left() + d, box.bottom()),
                                 QPointF(box.left() + d + h, box.top()));
            }
            painter.restore();
        }
        painter.setBrush(Qt::NoBrush);
        // Three pixels of white under one of colour leave a white pixel on either side, and fill
        // the gaps of a limit's dashes.
        painter.setPen(QPen(QColor(255, 255, 255), 3));
        painter.drawRect(box);
        painter.setPen(QPen(colour, 1, excludes ? Qt::SolidLine : Qt::DashLine));
        painter.drawRect(box);
    }

    std::shared_ptr<const ExtractAreaMarks> marks_;
};

}  // namespace

std::unique_ptr<PictureOverlay> makeExtractAreaOverlay(
    std::shared_ptr<const ExtractAreaMarks> marks) {
    return std::make_unique<ExtractAreaOverlay>(std::move(marks));
}
