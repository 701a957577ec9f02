// SPDX-License-Identifier: MIT
// Selecting samples and deleting them: Ctrl + click on a sample's mark
// toggles it (point_editing_commands.cpp hands the click over), Ctrl + press
// away from every mark and drag selects the samples inside the rectangle,
// and Delete or BackSpace removes the selected ones as one step.

#include <utility>

#include "main_window.h"
#include "point_selection.h"

void MainWindow::connectPointSelection() {
    PictureBox* area = design_.picture1;
    // After the move's tool: a Ctrl + press that reaches here is away from
    // every mark.
    area->addPressTool([this](PicturePress& press) {
        if (press.button != Qt::LeftButton || !press.modifiers.testFlag(Qt::ControlModifier)) {
            return false;
        }
        selecting_ = true;
        selectFrom_ = {press.position.x(), press.position.y()};
        selectTo_ = selectFrom_;
        return true;
    });
    connect(area, &PictureBox::pointerMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF position) {
                if (selecting_ && buttons.testFlag(Qt::LeftButton)) {
                    selectTo_ = {position.x(), position.y()};
                    redrawPicture();
                }
            });
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        addWindowKey(QKeySequence(key), [this] { deleteSelectedSamples(); });
    }
}

void MainWindow::finishSelectionRectangle() {
    if (!selecting_) {
        return;
    }
    selecting_ = false;
    // A click without a drag is a rectangle round no sample: it clears.
    selection_ = samplesInside(state_, selectFrom_, selectTo_);
    redrawPicture();
}

void MainWindow::toggleSelectedSample(int row) {
    selection_ = toggledSelection(std::move(selection_), row);
    redrawPicture();
}

void MainWindow::clearSelection() {
    if (selection_.empty()) {
        return;
    }
    selection_.clear();
    redrawPicture();
}

void MainWindow::deleteSelectedSamples() {
    if (const std::optional<Edit> edit = deleteSamplesEdit(state_, selection_)) {
        selection_.clear();
        applyEditStep(*edit);
    }
}

void MainWindow::addSelectionMarks(Marks& marks) const {
    if (!selection_.empty()) {
        const Marks rings = selectionMarks(state_, selection_);
        marks.insert(marks.end(), rings.begin(), rings.end());
    }
    if (selecting_) {
        const Marks sides = selectionRectangleMarks(selectFrom_, selectTo_);
        marks.insert(marks.end(), sides.begin(), sides.end());
    }
}
