// SPDX-License-Identifier: MIT
// Undo and redo in the window: every change to the points is a step of the
// history, taken back and applied again by window-wide keys.

#include <QApplication>
#include <QLineEdit>

#include "edit_history.h"
#include "main_window.h"
#include "pointers.h"

void MainWindow::connectUndoKeys() {
    // A text box with the focus undoes its own typing with the same keys.
    const auto inTextBox = [](void (QLineEdit::*own)()) {
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (box != nullptr) {
            (box->*own)();
        }
        return box != nullptr;
    };
    addWindowKey(QKeySequence(Qt::CTRL | Qt::Key_Z), [this, inTextBox] {
        if (!inTextBox(&QLineEdit::undo)) {
            undoStep();
        }
    });
    for (const QKeyCombination redo :
         {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, QKeyCombination(Qt::CTRL | Qt::Key_Y)}) {
        addWindowKey(QKeySequence(redo), [this, inTextBox] {
            if (!inTextBox(&QLineEdit::redo)) {
                redoStep();
            }
        });
    }
}

void MainWindow::applyEditStep(const Edit& edit) {
    history_.apply(state_, edit);
    showStep(edit);
}

void MainWindow::undoStep() {
    if (const Edit* step = history_.undo(state_)) {
        showStep(*step);
    }
}

void MainWindow::redoStep() {
    if (const Edit* step = history_.redo(state_)) {
        showStep(*step);
    }
}

void MainWindow::showStep(const Edit& step) {
    noteChange();
    // The rows selected may hold other samples now.
    selection_.clear();
    BusyPointer busy;
    const std::optional<int> series = editSeries(step);
    if (series && *series != state_.currentSeries) {
        // As a click on its button: the series selected, ticked and redrawn.
        design_.option1[*series]->setChecked(true);
    }
    bool perspective = false;
    for (const EditChange& change : step.changes) {
        if (change.target == EditTarget::SampleCount) {
            showCount(change.series);
        }
        perspective = perspective || change.target == EditTarget::PerspectivePoint;
    }
    redrawPicture();
    if (perspective) {
        showPerspective();
    }
}
