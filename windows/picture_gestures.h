// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <Qt>

#include "picture_view.h"

class QEvent;

// What a gesture makes of an event on the picture area.
struct GestureOutcome {
    enum class Kind {
        NotMine,     // the area handles the event as it would without gestures
        Taken,       // consumed; nothing to do but show the pointer shape again
        View,        // show the picture through `view` (clamped by the area)
        MoveCross,   // move the keyboard cross-hair by `by` screen pixels
        PressCross,  // a press of the left button at the keyboard cross-hair
    };
    Kind kind = Kind::NotMine;
    PictureView view;
    QPointF by;
    Qt::KeyboardModifiers modifiers;
};

// The gestures that move the view of a picture area, and the keys that move
// its keyboard cross-hair. Ctrl + wheel and a pinch zoom around the pointer;
// the wheel (Shift: sideways) and a touchpad scroll; Space + drag moves the
// picture; Page Up / Down, Ctrl + arrows scroll; the arrows move the
// cross-hair (Shift: 10 pixels) and Enter presses at it. It takes the view
// and extent of the moment and returns what the area should do; it holds only
// the state a gesture spans (the wheel's part notch, Space, a drag).
class PictureGestures {
public:
    // What `event` (a wheel, pinch, key or mouse event on the area) asks for.
    [[nodiscard]] GestureOutcome offer(const QEvent& event, const PictureView& view,
                                       const ViewExtent& extent);
    // The zoom keys: `steps` levels in (negative: out) around the area's centre.
    [[nodiscard]] static GestureOutcome zoomKey(int steps, const PictureView& view,
                                                const ViewExtent& extent);

    // While Space is held the left button moves the picture, and no press
    // takes a point or a sample. Says whether that changed.
    bool setSpaceHeld(bool held);
    [[nodiscard]] bool spaceHeld() const { return spaceHeld_; }
    [[nodiscard]] bool panning() const { return panning_; }

private:
    GestureOutcome wheel(const class QWheelEvent& event, const PictureView& view,
                         const ViewExtent& extent);
    GestureOutcome key(const class QKeyEvent& event, const PictureView& view,
                       const ViewExtent& extent) const;

    bool spaceHeld_ = false;
    bool panning_ = false;
    QPointF panStart_;
    ViewPoint panOrigin_;
    int wheelZoomRemainder_ = 0;
};
