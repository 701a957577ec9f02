// SPDX-License-Identifier: MIT
#include "extract_window.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("vardelk", text);
}

QString colourName(Rgb c) {
    return QColor(c.red, c.green, c.blue).name();
}

void paintSwatch(QWidget* w, std::optional<Rgb> c) {
    w->setStyleSheet(
        c ? QStringLiteral("background-color: %1; border: 1px solid black;").arg(colourName(*c))
          : QStringLiteral("border: 1px dashed gray;"));
}

QPushButton* pressButton(const char* text, QWidget* parent) {
    auto* b = new QPushButton(translated(text), parent);
    b->setCheckable(true);
    b->setAccessibleName(translated(text));
    return b;
}

QDoubleSpinBox* distanceBox(const char* name, double min, double max, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(1);
    box->setAccessibleName(translated(name));
    return box;
}

}  // namespace

ExtractWindow::ExtractWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QCoreApplication::translate("vardelk", "Extract"));
    auto* grid = new QGridLayout(this);
    int row = 0;

    pick_ = pressButton(QT_TRANSLATE_NOOP("vardelk", "Pick colour"), this);
    swatch_ = new QLabel(this);
    swatch_->setFixedSize(24, 24);
    swatch_->setAccessibleName(QCoreApplication::translate("vardelk", "Picked colour"));
    grid->addWidget(pick_, row, 0);
    grid->addWidget(swatch_, row, 1);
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
    connect(tolerance_, &QSpinBox::valueChanged, this, &ExtractWindow::toleranceEdited);

    ++row;
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Colours"), this), row, 0);
    ++row;
    colours_ = new QWidget(this);
    colours_->setAccessibleName(QCoreApplication::translate("vardelk", "Colours"));
    colourRow_ = new QHBoxLayout(colours_);
    colourRow_->setContentsMargins(0, 0, 0, 0);
    colourRow_->setSpacing(2);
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

    // E hides the window from inside it as well; its boxes take no letters.
    auto* key = new QShortcut(QKeySequence(Qt::Key_E), this);
    connect(key, &QShortcut::activated, this, &QWidget::hide);
}

void ExtractWindow::show(const ExtractView& view) {
    const ExtractionSettings& s = view.settings;
    {
        const QSignalBlocker quiet(pick_);
        pick_->setChecked(view.waiting == ExtractPress::PickColour);
    }
    {
        const QSignalBlocker quiet(like_);
        like_->setChecked(view.waiting == ExtractPress::LikeThisOne);
    }
    {
        const QSignalBlocker quiet(start_);
        start_->setChecked(view.waiting == ExtractPress::StartAt);
    }
    paintSwatch(swatch_, s.colour);
    swatch_->setToolTip(s.colour ? colourName(*s.colour) : QString());
    if (tolerance_->value() != s.tolerance) {
        const QSignalBlocker quiet(tolerance_);
        tolerance_->setValue(s.tolerance);
    }
    if (spacing_->value() != s.spacing) {
        const QSignalBlocker quiet(spacing_);
        spacing_->setValue(s.spacing);
    }
    if (gap_->value() != s.gap) {
        const QSignalBlocker quiet(gap_);
        gap_->setValue(s.gap);
    }
    const bool curve = s.what == ExtractionSettings::Target::Curve;
    markers_->setChecked(!curve);
    curve_->setChecked(curve);
    like_->setEnabled(!curve);
    start_->setEnabled(curve);
    spacing_->setEnabled(curve);
    gap_->setEnabled(curve);
    if (view.colours != shownColours_) {
        shownColours_ = view.colours;
        while (colourRow_->count() > 1) {
            delete colourRow_->takeAt(0)->widget();
        }
        int i = 0;
        for (const Rgb c : view.colours) {
            auto* b = new QToolButton(colours_);
            b->setFixedSize(22, 22);
            b->setAccessibleName(colourName(c));
            b->setToolTip(colourName(c));
            paintSwatch(b, c);
            connect(b, &QToolButton::clicked, this, [this, c] { emit colourChosen(c); });
            colourRow_->insertWidget(i++, b);
        }
    }
    count_->setText(view.count);
    busy_->setVisible(view.busy);
    add_->setEnabled(view.canAdd);
}

void ExtractWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

namespace {

class ExtractPreviewOverlay : public PictureOverlay {
public:
    explicit ExtractPreviewOverlay(std::shared_ptr<const std::vector<ViewPoint>> points)
        : points_(std::move(points)) {}
    [[nodiscard]] bool followsPointer() const override { return false; }
    [[nodiscard]] QRegion region(const OverlayScene& scene) const override {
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
        const QRectF visible(QPointF(-8, -8), QSizeF(scene.area) + QSizeF(16, 16));
        for (const QPen& p : {halo, pen}) {
            painter.setPen(p);
            for (const ViewPoint point : *points_) {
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
