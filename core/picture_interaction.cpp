// SPDX-License-Identifier: MIT
// What happens on the picture area: the presses that take reference points
// and samples, the marks drawn for them, the live readout, and the redraw
// with undo and redo.

#include <QApplication>
#include <QScopeGuard>

#include "edit.h"
#include "main_window.h"
#include "marks_of.h"
#include "picture_press.h"
#include "pointers.h"
#include "readout.h"

void MainWindow::picture1MouseDown(QPointF position) {
    noteChange();
    // A reference point taken moves the grid, whichever way the press ends.
    const auto followGrid = qScopeGuard([this] { followCalibration(); });
    const PressResult press = pressPicture(state_, {position.x(), position.y()});
    if (press.refused) {
        // The store has no row beyond the last; the press is refused.
        QApplication::beep();
        return;
    }
    if (!press.edit) {
        return;
    }
    history_.record(*press.edit);
    if (press.perspectivePoint != 0) {
        showMode();
        return;
    }
    for (const EditChange& change : press.edit->changes) {
        if (change.target == EditTarget::SampleCount) {
            showCount(change.series);
        }
        if (change.target == EditTarget::ReferencePoint) {
            // The default area and the X order follow the reference points.
            followExtraction();
        }
    }
    design_.picture1->appendMarks(marksOfPress(state_, *press.edit));
    showMode();
    for (const EditChange& change : press.edit->changes) {
        // An axis is told of once its second point is set.
        if (change.target == EditTarget::ReferencePoint && change.index % 2 == 0) {
            tellAxisDirection(change.index);
        }
    }
}

void MainWindow::picture1MouseMove(QPointF position) {
    const std::optional<ReadoutTexts> readout = pointerReadout(state_, position.x(), position.y());
    if (!readout) {
        return;
    }
    design_.label1->setText(QString::fromStdString(readout->x));
    design_.label2->setText(QString::fromStdString(readout->y));
}

void MainWindow::redrawPicture() {
    BusyPointer busy;
    // Back to the clean picture (an empty area before the first picture).
    design_.picture1->setPictureFrom(*design_.picture2);
    Marks marks = marksOf(state_);
    addSelectionMarks(marks);
    design_.picture1->setMarks(marks);
    followCalibration();
}

void MainWindow::undoSample() {
    stepCount(-1);
}

void MainWindow::redoSample() {
    // A series at 0 has nothing to bring back; one at the limit has no row for it.
    if (seriesFull(state_, state_.currentSeries)) {
        QApplication::beep();
    }
    stepCount(1);
}

void MainWindow::stepCount(int step) {
    noteChange();
    BusyPointer busy;
    if (const std::optional<Edit> edit = countStepEdit(state_, step)) {
        history_.apply(state_, *edit);
    }
    showCount(state_.currentSeries);
    redrawPicture();
}
