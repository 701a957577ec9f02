// SPDX-License-Identifier: MIT
// Points moved in place: Ctrl + press on a sample's or a reference point's
// mark takes hold of it (whatever the mode, which stays), the drag moves it
// by the pointer's motion and the release stores the move as one step.

#include <QMouseEvent>

#include "main_window.h"
#include "point_editing.h"
#include "snap_commands.h"

namespace {

// How near the pointer must be to a mark's centre, in screen pixels.
constexpr double kReach = 8;

// Calls `released` with the area position where the left button is
// released over the watched area.
class ReleaseWatch : public QObject {
public:
    ReleaseWatch(QObject* parent, std::function<void(QPointF)> released)
        : QObject(parent), released_(std::move(released)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton) {
                released_(release->position());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QPointF)> released_;
};

}  // namespace

void MainWindow::connectPointEditing() {
    PictureBox* area = design_.picture1;
    area->addPressTool([this, area](PicturePress& press) {
        if (press.button != Qt::LeftButton || !press.modifiers.testFlag(Qt::ControlModifier)) {
            return false;
        }
        const ViewPoint at{press.position.x(), press.position.y()};
        held_ = pointNear(state_, at, kReach / area->view().zoom);
        if (!held_) {
            return false;
        }
        heldFrom_ = heldPosition(state_, *held_);
        heldOffset_ = QPointF(heldFrom_.x - at.x, heldFrom_.y - at.y);
        return true;
    });
    connect(area, &PictureBox::pointerMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF position) {
                if (held_ && buttons.testFlag(Qt::LeftButton)) {
                    moveHeldPoint(position);
                }
            });
    area->installEventFilter(new ReleaseWatch(this, [this](QPointF at) {
        releaseHeldPoint(at);
        finishSelectionRectangle();
    }));
}

void MainWindow::moveHeldPoint(QPointF pointer) {
    const QPointF to = pointer + heldOffset_;
    // Shown while dragging, stored as a step (and recorded) only on the release.
    applyEdit(state_, moveEdit(*held_, heldPosition(state_, *held_), {to.x(), to.y()}));
    redrawPicture();
}

void MainWindow::releaseHeldPoint(QPointF area) {
    if (!held_) {
        return;
    }
    const HeldPoint point = *held_;
    held_.reset();
    noteChange();
    const ViewPoint dragged = heldPosition(state_, point);
    if (dragged == heldFrom_) {
        // A click, not a drag: no move, and a sample's selection toggles.
        if (!point.reference) {
            toggleSelectedSample(point.index);
        }
        return;
    }
    ViewPoint to = dragged;
    if (snapping_) {
        const QPointF landed =
            snapping_->landing(QPointF(dragged.x, dragged.y),
                               point.reference ? SnapFor::ReferencePoint : SnapFor::Sample, area);
        to = {landed.x(), landed.y()};
    }
    // The step holds where the point was at the press, not a drag step's place.
    applyEdit(state_, moveEdit(point, dragged, heldFrom_));
    history_.apply(state_, moveEdit(point, heldFrom_, to));
    redrawPicture();
    if (point.reference) {
        tellAxisDirection(point.index);
    }
}
