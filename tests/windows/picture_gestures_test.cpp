// SPDX-License-Identifier: MIT
#include "picture_gestures.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Kind = GestureOutcome::Kind;

// A 2000 x 1500 picture in a 400 x 300 area, at actual size from (100, 100).
const ViewExtent kExtent{2000, 1500, 400, 300};
// At zoom 1 the point (100, 50) of the area lies over the picture at (200, 150): the origin plus
// the point divided by the zoom.
const PictureView kView{1, {100, 100}};

// Takes the angle before the pixels, the reverse of the QWheelEvent constructor. Angles are in
// eighths of a degree, so 120 is one notch of an ordinary wheel. The same point serves as local
// and global position, since no window is involved.
std::unique_ptr<QEvent> wheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                              QPoint pixels = {}, QPointF at = {100, 50}) {
    return std::make_unique<QWheelEvent>(at, at, pixels, angle, Qt::NoButton, modifiers,
                                         Qt::NoScrollPhase, false);
}

std::unique_ptr<QEvent> key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, code, modifiers);
}

// The constructor wants the button that caused the event and then the buttons still held. After a
// release none is held; in other cases the given button counts as held, so a move with LeftButton
// is a move during a drag.
std::unique_ptr<QEvent> mouse(QEvent::Type type, QPointF at, Qt::MouseButton button) {
    return std::make_unique<QMouseEvent>(type, at, at, button,
                                         type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                                         Qt::NoModifier);
}

// The expected views follow from a few steps. One notch or one Ctrl + arrow moves the origin by
// 48, so 100 becomes 148 or 52, and a sideways angle of -240 gives 196. A page is nine tenths of
// the area's height, 270 of 300, so Page Down ends at 370. Page Up would reach -170 but stops at
// -16, the margin allowed beyond the edge. Pixel deltas win over angles: (-10, 5) takes the origin
// to (110, 95).
TEST(PictureGestures, TurnsWheelAndKeysIntoAViewOrACrossHairMove) {
    struct Row {
        const char* what;
        // Called once the row runs, so that each event is built fresh and owned by the call that
        // uses it.
        std::function<std::unique_ptr<QEvent>()> event;
        Kind kind;
        PictureView view;  // for Kind::View
        QPointF by;        // for Kind::MoveCross
    };
    const Row rows[] = {
        {"a notch down", [] { return wheel({0, -120}); }, Kind::View, {1, {100, 148}}, {}},
        {"a notch up", [] { return wheel({0, 120}); }, Kind::View, {1, {100, 52}}, {}},
        {"Shift: sideways", [] { return wheel({0, -120}, Qt::ShiftModifier); }, Kind::View,
         {1, {148, 100}}, {}},
        {"a sideways wheel", [] { return wheel({-240, 0}); }, Kind::View, {1, {196, 100}}, {}},
        {"a touchpad moves by its pixels", [] { return wheel({0, -30}, {}, {-10, 5}); },
         Kind::View, {1, {110, 95}}, {}},
        {"Page Down", [] { return key(Qt::Key_PageDown); }, Kind::View, {1, {100, 370}}, {}},
        {"Page Up, clamped", [] { return key(Qt::Key_PageUp); }, Kind::View, {1, {100, -16}}, {}},
        {"Ctrl + Right", [] { return key(Qt::Key_Right, Qt::ControlModifier); }, Kind::View,
         {1, {148, 100}}, {}},
        {"Ctrl + Up", [] { return key(Qt::Key_Up, Qt::ControlModifier); }, Kind::View,
         {1, {100, 52}}, {}},
        {"Right", [] { return key(Qt::Key_Right); }, Kind::MoveCross, {}, {1, 0}},
        {"Shift + Up", [] { return key(Qt::Key_Up, Qt::ShiftModifier); }, Kind::MoveCross, {},
         {0, -10}},
        {"Left", [] { return key(Qt::Key_Left); }, Kind::MoveCross, {}, {-1, 0}},
        {"Down", [] { return key(Qt::Key_Down); }, Kind::MoveCross, {}, {0, 1}},
        {"Enter", [] { return key(Qt::Key_Return); }, Kind::PressCross, {}, {}},
        {"keypad Enter", [] { return key(Qt::Key_Enter, Qt::KeypadModifier); }, Kind::PressCross,
         {}, {}},
        {"a letter", [] { return key(Qt::Key_A); }, Kind::NotMine, {}, {}},
        {"a press", [] { return mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton); },
         Kind::NotMine, {}, {}},
        {"a move", [] { return mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton); }, Kind::NotMine,
         {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new object for each row, because part of a notch or a held Space would otherwise carry
        // over into the next.
        PictureGestures gestures;
        // The event lives only until the end of this statement; the outcome is checked after it is
        // gone.
        const GestureOutcome outcome = gestures.offer(*r.event(), kView, kExtent);
        EXPECT_EQ(outcome.kind, r.kind);
        // The view and the step are compared only for the kinds that carry them.
        if (r.kind == Kind::View) {
            EXPECT_EQ(outcome.view, r.view);
        }
        if (r.kind == Kind::MoveCross) {
            EXPECT_EQ(outcome.by, r.by);
        }
    }
}

// One notch with Ctrl multiplies the zoom by the square root of 2. All calls get kView rather than
// the previous result, so each expected zoom counts from 1, while the same gestures object
// collects the parts of notches.
TEST(PictureGestures, ZoomsByWholeNotchesAroundThePointer) {
    PictureGestures gestures;
    const QPointF at(100, 50);
    // This is (200, 150), the picture point that has to stay under the pointer through every zoom
    // below.
    const ViewPoint under = pictureAt(kView, {at.x(), at.y()});
    // Half a notch waits for the other half.
    EXPECT_EQ(gestures.offer(*wheel({0, 60}, Qt::ControlModifier), kView, kExtent).kind,
              Kind::Taken);
    const GestureOutcome in = gestures.offer(*wheel({0, 60}, Qt::ControlModifier), kView, kExtent);
    ASSERT_EQ(in.kind, Kind::View);
    EXPECT_DOUBLE_EQ(in.view.zoom, std::sqrt(2.0));
    // To hold the point, the origin must move: at zoom 1.414 its x becomes 200 - 100 / 1.414,
    // about 129.3. The division is inexact, hence the tolerance.
    const ViewPoint still = pictureAt(in.view, {at.x(), at.y()});
    EXPECT_NEAR(still.x, under.x, 1e-9);
    EXPECT_NEAR(still.y, under.y, 1e-9);

    // Two whole notches back halve the zoom. This also shows that the two halves above were used
    // up: 60 left over would leave only -180, which is one whole notch.
    const GestureOutcome out = gestures.offer(*wheel({0, -240}, Qt::ControlModifier), kView, kExtent);
    ASSERT_EQ(out.kind, Kind::View);
    EXPECT_DOUBLE_EQ(out.view.zoom, 0.5);

    const QPointingDevice* pad = QPointingDevice::primaryPointingDevice();
    // The value of a native zoom gesture is a relative change, not a factor: 0.5 means 1 * (1 +
    // 0.5) = 1.5. It applies at once, without waiting for notches.
    const QNativeGestureEvent pinch(Qt::ZoomNativeGesture, pad, 1, at, at, at, 0.5, {});
    const GestureOutcome pinched = gestures.offer(pinch, kView, kExtent);
    ASSERT_EQ(pinched.kind, Kind::View);
    EXPECT_DOUBLE_EQ(pinched.view.zoom, 1.5);
    EXPECT_NEAR(pictureAt(pinched.view, {at.x(), at.y()}).x, under.x, 1e-9);

    // A key has no pointer position, so the centre of the area, (200, 150), stays fixed. It lies
    // over picture x 100 + 200 = 300 before and after.
    const GestureOutcome key = PictureGestures::zoomKey(2, kView, kExtent);
    ASSERT_EQ(key.kind, Kind::View);
    EXPECT_DOUBLE_EQ(key.view.zoom, 2);
    EXPECT_NEAR(pictureAt(key.view, {200, 150}).x, 300, 1e-9) << "around the area's centre";
}

TEST(PictureGestures, SpaceMakesTheLeftButtonDragThePicture) {
    PictureGestures gestures;
    // The result tells whether the state changed, so a repeated call with the same value gives
    // false.
    EXPECT_TRUE(gestures.setSpaceHeld(true));
    EXPECT_FALSE(gestures.setSpaceHeld(true)) << "no change";
    const PictureView zoomed{2, {100, 100}};
    EXPECT_EQ(gestures.offer(*mouse(QEvent::MouseButtonPress, {50, 50}, Qt::RightButton), zoomed,
                             kExtent)
                  .kind,
              Kind::Taken)
        << "no other button takes a point while Space is held";
    // The right press was taken but began no drag.
    EXPECT_FALSE(gestures.panning());
    EXPECT_EQ(gestures.offer(*mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton), zoomed,
                             kExtent)
                  .kind,
              Kind::Taken);
    EXPECT_TRUE(gestures.panning());
    // Moves are measured from the press, against the view the drag began with.
    const GestureOutcome moved =
        gestures.offer(*mouse(QEvent::MouseMove, {30, 60}, Qt::LeftButton), {2, {7, 7}}, kExtent);
    ASSERT_EQ(moved.kind, Kind::View);
    // The pointer went by (-20, 10) since the press, which at zoom 2 is (-10, 5) in the picture.
    // The origin moves the other way, from (100, 100) to (110, 95). Measured from the view passed
    // with the move, it would have been (17, 2).
    EXPECT_EQ(moved.view, (PictureView{2, {110, 95}}));
    EXPECT_EQ(gestures.offer(*mouse(QEvent::MouseButtonRelease, {30, 60}, Qt::LeftButton), zoomed,
                             kExtent)
                  .kind,
              Kind::Taken);
    EXPECT_FALSE(gestures.panning());
    // Space is still held here, but without a drag a move is left to others.
    EXPECT_EQ(gestures.offer(*mouse(QEvent::MouseMove, {0, 0}, Qt::NoButton), zoomed, kExtent).kind,
              Kind::NotMine);

    // Letting Space go ends a drag on the way.
    (void)gestures.offer(*mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton), zoomed, kExtent);
    // True because the state changed; the drag ends with it, without a release of the button.
    EXPECT_TRUE(gestures.setSpaceHeld(false));
    EXPECT_FALSE(gestures.panning());
    EXPECT_EQ(gestures.offer(*mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton), zoomed,
                             kExtent)
                  .kind,
              Kind::NotMine);
}

}  // namespace
