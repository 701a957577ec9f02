// SPDX-License-Identifier: MIT
#include "picture_gestures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

namespace {

// Screen pixels the view moves for one notch of the wheel and for Ctrl + arrow.
constexpr double kScrollStep = 48;
// Wheel angles count eighths of a degree and a common wheel turns 15 degrees a notch, so a notch
// is 15 * 8 = 120.
constexpr int kWheelNotch = 120;

GestureOutcome viewOutcome(const PictureView& view) {
    GestureOutcome outcome;
    outcome.kind = GestureOutcome::Kind::View;
    outcome.view = view;
    return outcome;
}

GestureOutcome taken() {
    GestureOutcome outcome;
    outcome.kind = GestureOutcome::Kind::Taken;
    return outcome;
}

GestureOutcome scrolled(const PictureView& view, ViewPoint by, const ViewExtent& extent) {
    return viewOutcome(scrolledBy(view, by, extent));
}

// `fixed` is a point of the area in screen pixels, the one the zoom is taken around.
GestureOutcome zoomed(const PictureView& view, int steps, QPointF fixed, const ViewExtent& extent) {
    return viewOutcome(
        zoomedAround(view, zoomLevel(view.zoom, steps), {fixed.x(), fixed.y()}, extent));
}

}  // namespace

// Space itself is not read from key events here: setSpaceHeld has to be told of it before a press
// can start a drag. An event that no branch wants comes back as NotMine, the kind an empty outcome
// has.
GestureOutcome PictureGestures::offer(const QEvent& event, const PictureView& view,
                                      const ViewExtent& extent) {
    switch (event.type()) {
        case QEvent::NativeGesture: {
            const auto& gesture = static_cast<const QNativeGestureEvent&>(event);
            if (gesture.gestureType() != Qt::ZoomNativeGesture) {
                return {};
            }
            const QPointF at = gesture.position();
            // The gesture's value is the change since its last event as a part of the present
            // zoom: 0.1 at a zoom of 2 gives 2.2. The result does not go through zoomLevel, so a
            // pinch is not tied to the steps of the wheel and keys.
            return viewOutcome(
                zoomedAround(view, view.zoom * (1 + gesture.value()), {at.x(), at.y()}, extent));
        }
        case QEvent::Wheel:
            return wheel(static_cast<const QWheelEvent&>(event), view, extent);
        case QEvent::KeyPress:
            return key(static_cast<const QKeyEvent&>(event), view, extent);
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second of two quick presses, so without this
        // case a drag begun right after another would not start.
        case QEvent::MouseButtonDblClick: {
            if (!spaceHeld_) {
                return {};
            }
            const auto& press = static_cast<const QMouseEvent&>(event);
            // Another button pressed while Space is held is consumed too, but starts no drag.
            if (press.button() == Qt::LeftButton) {
                panning_ = true;
                panStart_ = press.position();
                panOrigin_ = view.origin;
            }
            return taken();
        }
        case QEvent::MouseMove: {
            if (!panning_) {
                return {};
            }
            const auto& move = static_cast<const QMouseEvent&>(event);
            // The way is measured from the press and not from the last move, so rounding does not
            // add up over a drag. Dividing by the zoom turns screen pixels into picture pixels: 30
            // to the right at a zoom of 2 is 15, and the origin goes 15 to the left so that the
            // picture follows the pointer.
            const QPointF moved = (move.position() - panStart_) / view.zoom;
            return viewOutcome({view.zoom, {panOrigin_.x - moved.x(), panOrigin_.y - moved.y()}});
        }
        case QEvent::MouseButtonRelease: {
            const auto& release = static_cast<const QMouseEvent&>(event);
            // The release of a press that began no drag goes back to the area, as the press did.
            // Another button let go during a drag leaves the drag on.
            if (!panning_ || release.button() != Qt::LeftButton) {
                return {};
            }
            panning_ = false;
            return taken();
        }
        default:
            return {};
    }
}

GestureOutcome PictureGestures::zoomKey(int steps, const PictureView& view,
                                        const ViewExtent& extent) {
    return zoomed(view, steps, QPointF(extent.areaWidth / 2, extent.areaHeight / 2), extent);
}

bool PictureGestures::setSpaceHeld(bool held) {
    // A repeated report of the same state changes nothing, and a drag under way goes on.
    if (spaceHeld_ == held) {
        return false;
    }
    spaceHeld_ = held;
    // Letting go of Space ends a drag at once, even with the button still down; the moves and the
    // release that follow are then NotMine. Pressing Space alone starts none.
    panning_ = panning_ && held;
    return true;
}

GestureOutcome PictureGestures::wheel(const QWheelEvent& event, const PictureView& view,
                                      const ViewExtent& extent) {
    const QPoint angle = event.angleDelta();
    if (event.modifiers() & Qt::ControlModifier) {
        // Fine-grained wheels send parts of a notch; a zoom step waits for a whole one.
        wheelZoomRemainder_ += angle.y() != 0 ? angle.y() : angle.x();
        // Division rounds towards zero, so the remainder keeps its sign in both directions: two
        // turns of 70 make 140, one step with 20 left over, and a single -70 makes no step and
        // stays.
        const int steps = wheelZoomRemainder_ / kWheelNotch;
        wheelZoomRemainder_ -= steps * kWheelNotch;
        if (steps == 0) {
            // A part notch is consumed as well, or the area would handle it as a plain wheel
            // event.
            return taken();
        }
        return zoomed(view, steps, event.position(), extent);
    }
    // A touchpad gives the distance its fingers moved; a wheel gives notches.
    QPointF distance = -QPointF(event.pixelDelta());
    if (event.pixelDelta().isNull()) {
        // This division keeps fractions, so unlike zooming, scrolling needs no remainder: an angle
        // of 30 is 0.25 notch and moves the view 12 pixels at once.
        QPointF notches = QPointF(angle) / kWheelNotch;
        // An event that already has a sideways part is left as it is; swapping the axes would
        // replace that part with the vertical one.
        if ((event.modifiers() & Qt::ShiftModifier) && angle.x() == 0) {
            notches = QPointF(notches.y(), 0);
        }
        distance = -notches * kScrollStep;
    }
    return scrolled(view, {distance.x(), distance.y()}, extent);
}

GestureOutcome PictureGestures::key(const QKeyEvent& event, const PictureView& view,
                                    const ViewExtent& extent) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const double nudge = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    // A tenth of the area stays in sight from one page to the next: of 600 pixels, 540 scroll and
    // 60 remain.
    const double page = extent.areaHeight * 0.9;
    const auto cross = [modifiers](double x, double y) {
        GestureOutcome outcome;
        outcome.kind = GestureOutcome::Kind::MoveCross;
        outcome.by = {x, y};
        outcome.modifiers = modifiers;
        return outcome;
    };
    switch (event.key()) {
        case Qt::Key_PageUp:
            return scrolled(view, {0, -page}, extent);
        case Qt::Key_PageDown:
            return scrolled(view, {0, page}, extent);
        case Qt::Key_Left:
            return control ? scrolled(view, {-kScrollStep, 0}, extent) : cross(-nudge, 0);
        case Qt::Key_Right:
            return control ? scrolled(view, {kScrollStep, 0}, extent) : cross(nudge, 0);
        case Qt::Key_Up:
            return control ? scrolled(view, {0, -kScrollStep}, extent) : cross(0, -nudge);
        case Qt::Key_Down:
            return control ? scrolled(view, {0, kScrollStep}, extent) : cross(0, nudge);
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            GestureOutcome outcome;
            outcome.kind = GestureOutcome::Kind::PressCross;
            outcome.modifiers = modifiers;
            return outcome;
        }
        default:
            return {};
    }
}
