// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>

#include <cmath>
#include <variant>

#include "json_text.h"
#include "main_window.h"
#include "mode_table.h"
#include "number_format.h"
#include "numeric_value.h"
#include "perspective.h"
#include "perspective_window.h"

namespace {

// The switch has no default, so a compiler can warn when a new failure is left out. ValueNotFinite
// breaks out to the return at the end, which also gives every path a text.
QString failureText(PerspectiveFailure failure) {
    switch (failure) {
        case PerspectiveFailure::PointNotSet:
            return QCoreApplication::translate(
                "vardelk", "Take the four points with their buttons and type their values.");
        case PerspectiveFailure::PointsOnOneLine:
            return QCoreApplication::translate("vardelk",
                                               "The four points must not lie on one line");
        case PerspectiveFailure::ValuesOnOneLine:
            return QCoreApplication::translate(
                "vardelk", "The values of three points must not lie on one line");
        case PerspectiveFailure::ValueNotPositive:
            return QCoreApplication::translate("vardelk",
                                               "On a logarithmic axis every value must be above 0");
        case PerspectiveFailure::ValueNotFinite:
            break;
    }
    return QCoreApplication::translate("vardelk", "Every value must be a number");
}

// Shows `value` in `box` unless the box's text reads as it already, so that
// a value being typed keeps its text; a session opened or a change undone
// brings its own.
void showValue(QLineEdit* box, double value) {
    const double shown = numericValue(box->text().toStdString());
    // NaN compares unequal even to itself, so two NaNs need their own test; without it, a box
    // whose text is no number would be overwritten while it is being typed in.
    if (shown == value || (std::isnan(shown) && std::isnan(value))) {
        return;
    }
    // setText emits textChanged; blocking the box's signals keeps this refresh from passing for an
    // edit by the user.
    const QSignalBlocker blocker(box);
    box->setText(QString::fromStdString(shortestNumberText(value)));
}

// Both coordinates get two decimals: 12.5 and 3 read "(12.50, 3.00)".
QString positionText(const PerspectivePoint& point) {
    return QStringLiteral("(%1, %2)")
        .arg(QString::number(point.px, 'f', 2), QString::number(point.py, 'f', 2));
}

}  // namespace

void MainWindow::connectPerspectiveKey() {
    auto* key = new QShortcut(QKeySequence(Qt::Key_P), this);
    connect(key, &QShortcut::activated, this, &MainWindow::openPerspectiveWindow);
}

void MainWindow::openPerspectiveWindow() {
    // The window is made on first use and kept, so its signals are connected just once; connecting
    // them again on each opening would run every handler several times per click.
    if (perspectiveWindow_ == nullptr) {
        perspectiveWindow_ = new PerspectiveWindow(this);
        PerspectiveWindow* w = perspectiveWindow_;
        connect(w, &PerspectiveWindow::pointClicked, this, &MainWindow::perspectivePointClick);
        connect(w, &PerspectiveWindow::xValueEdited, this, [this](int point, const QString& text) {
            perspectiveValueChange(point, Axis::X, text);
        });
        connect(w, &PerspectiveWindow::yValueEdited, this, [this](int point, const QString& text) {
            perspectiveValueChange(point, Axis::Y, text);
        });
        connect(w, &PerspectiveWindow::useClicked, this, &MainWindow::perspectiveUseClick);
    }
    showPerspective();
    perspectiveWindow_->show();
    perspectiveWindow_->raise();
    perspectiveWindow_->activateWindow();
}

void MainWindow::perspectivePointClick(int point) {
    // The point is not taken here: this only sets the mode, for example "P3" for point 3, and the
    // next press on the picture supplies the position.
    state_.interactionMode = perspectivePointMode(point);
    showMode();
}

void MainWindow::perspectiveValueChange(int point, Axis axis, const QString& text) {
    // Points count from 1 in the window but from 0 in the array. The reference lets the next line
    // write straight into the state.
    PerspectivePoint& p = state_.perspective.points[point - 1];
    (axis == Axis::X ? p.x : p.y) = numericValue(text.toStdString());
    // The refresh leaves the edited box alone, as its text already reads as the value just stored,
    // but it can switch the perspective off if the new value leaves no map.
    showPerspective();
}

void MainWindow::perspectiveUseClick(bool ticked) {
    // A tick counts only while the points and values define a map. The refresh afterwards hands
    // the resulting flag back to the window, so a refused tick does not stay.
    state_.perspective.use = ticked && std::holds_alternative<PerspectiveMap>(
                                           calibrationMap(state_.perspective, state_.settings));
    showPerspective();
}

void MainWindow::showPerspective() {
    PerspectiveCalibration& calibration = state_.perspective;
    const auto map = calibrationMap(calibration, state_.settings);
    const PerspectiveMap* defined = std::get_if<PerspectiveMap>(&map);
    // A map that is no longer defined (a point moved onto a line, a value
    // changed) is no longer used.
    if (defined == nullptr) {
        calibration.use = false;
    }
    // Runs after `use` is settled and before the return below, so the calibration is followed even
    // while no perspective window exists.
    followCalibration();
    if (perspectiveWindow_ == nullptr) {
        return;
    }
    for (int n = 1; n <= kPerspectiveReferencePoints; ++n) {
        showValue(perspectiveWindow_->xValue(n), calibration.points[n - 1].x);
        showValue(perspectiveWindow_->yValue(n), calibration.points[n - 1].y);
    }
    PerspectiveView view;
    for (int i = 0; i < kPerspectivePoints; ++i) {
        if (calibration.set[i]) {
            view.positions[i] = positionText(calibration.points[i]);
        }
    }
    for (int c = 0; c < 2; ++c) {
        // The two check points follow the reference points in the array, so c = 0 is the first
        // entry after them. They have no typed values: theirs are computed from their positions
        // through the map, in the output's number formats.
        const int i = kPerspectiveReferencePoints + c;
        if (defined != nullptr && calibration.set[i]) {
            const PerspectiveValues v =
                perspectiveValues(*defined, calibration.points[i].px, calibration.points[i].py);
            view.checkX[c] =
                QString::fromStdString(formatNumber(v.x, formatPattern(state_.settings.XDataForm)));
            view.checkY[c] =
                QString::fromStdString(formatNumber(v.y, formatPattern(state_.settings.YDataForm)));
        }
    }
    if (const PerspectiveFailure* failure = std::get_if<PerspectiveFailure>(&map)) {
        view.message = failureText(*failure);
    }
    view.canUse = defined != nullptr;
    view.use = calibration.use;
    const PressMeaning waiting = pressMeaning(state_.interactionMode);
    // 0 stands for no point waiting. Mode "P3" gives 3, while mode "X" also carries a point
    // number, 1, but for a reference point, so it gives 0.
    view.waitingPoint = waiting.takes == PressTakes::PerspectivePoint ? waiting.point : 0;
    perspectiveWindow_->show(view);
}
