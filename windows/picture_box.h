// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "mark.h"
#include "picture_gestures.h"
#include "picture_layers.h"
#include "picture_overlays.h"
#include "picture_view.h"

class AreaMessages;
class InstructionOverlay;
class MessageOverlay;

// A picture area: a picture shown through a view (a zoom and the picture
// position at the area's top-left corner), and marks over it (circles, lines,
// texts) that stay until the drawing is cleared. A new picture larger than
// the area is shown fitted (fittedView: whole and centred), and stays fitted
// through resizes until the view is moved; one that fits is shown at actual
// size from the top-left corner.
//
// Every position going in or out is a picture position in picture pixels,
// fractions kept, in the picture's numbering (a pixel's centre at its whole
// number): a press at area position w is reported at the centre of the
// pressed screen pixel, origin + (w + 0.5) / zoom - 0.5 (pointAt), which is
// origin + w at actual size. Marks sit on their picture positions, where a
// press there would have been (areaOfPoint), and keep their size on the
// screen at every zoom.
//
// The area is four pieces: this widget holds the picture, the view and the
// marks it is given, paints, and reports presses; PictureLayers renders the
// picture and the marks for the view into cached images, so that a repaint is
// a copy and a new mark repaints only the rectangle it touches;
// PictureGestures turns the wheel, pinch, Space + drag and the keys into a
// view asked for or a move of the keyboard cross-hair; PictureOverlays draws
// the scroll indicators, the keyboard cross-hair and the loupe on the screen.
// Each event is offered to the gestures first; a press they do not take is
// offered to the press tools (addPressTool) and then reported.
//
// The user moves the view: Ctrl + wheel, pinch, Ctrl + Plus / Minus zoom,
// Ctrl + 0 returns to actual size, F fits the whole picture; the wheel (Shift: sideways), a touchpad,
// Space + drag, Page Up / Down and Ctrl + arrows scroll. Key M switches a
// loupe; the arrow keys move a keyboard cross-hair and Enter presses at it.
// While the zoom changes and for two seconds after, it shows in a corner of
// the area, as one of the area's messages (area_messages.h); the loupe
// always shows it. The guide can be shown over the picture at any time,
// until the next press or key.

// A press on the picture before it is reported.
struct PicturePress {
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
    QPointF area;      // where it was pressed, in logical screen pixels
    QPointF position;  // the picture position it reports
};
// A tool that sees each press before it is reported: it takes the press
// (returns true, and no buttonDown follows) or lets it pass, possibly with
// another position (a snap to a curve).
using PressTool = std::function<bool(PicturePress& press)>;

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Replaces the picture (a null image shows an empty area), removes all
    // marks and shows it fitted if it is larger than the area, else at
    // actual size at the top-left corner. A picture in
    // the format the area draws (RGB32, or premultiplied ARGB32 with alpha)
    // is shared, not copied.
    void setPicture(const QImage& picture);
    // Takes the picture of `other`; its marks are not copied and the view
    // stays where it is (as far as the new picture's extent allows).
    void setPictureFrom(const PictureBox& other);
    // Shows the program's guide (instruction_picture.h) as the picture; it
    // is painted from the guide's compact form, and made as an image only
    // when a view or the loupe needs one.
    void showInstructionPicture();
    [[nodiscard]] const QImage& picture() const;

    // Removes the marks; the picture and the view stay.
    void clearDrawing();

    // Replaces the marks by `marks`, drawn in their order over the picture,
    // and repaints the whole area. Circles and lines take their mark's colour
    // and pen; texts are written in the area's font and text colour, with a
    // transparent background, their colour unused.
    void setMarks(const Marks& marks);
    // Draws `marks` over those shown, in their order, and repaints only the
    // rectangles they touch.
    void appendMarks(const Marks& marks);
    [[nodiscard]] const Marks& marks() const { return marks_; }

    // The pointer shape shown over the area (the hand replaces it while Space is held).
    void setPointerShape(Qt::CursorShape shape);

    // What the area shows of the picture and the marks under the current
    // view, at the area's resolution (its device pixel ratio is set on the
    // image). The scroll indicators, the loupe and the keyboard cross-hair are
    // drawn over it on the screen only.
    [[nodiscard]] QImage composedImage() const;

    [[nodiscard]] const PictureView& view() const { return view_; }
    // The bytes the area holds beside the picture: its rendered layers and
    // the picture's reduced copies.
    [[nodiscard]] long long layerBytes() const { return layers_.bytes(); }
    // Shows the picture through `view`, brought within the zoom range and
    // the picture's extent.
    void setView(const PictureView& view);
    // Zooms `steps` levels in (negative: out) around the area position `fixed`.
    void zoomAround(int steps, QPointF fixed);
    // Zoom 1 at the top-left corner.
    void showActualSize();
    // The whole picture, centred (fittedView), kept so through resizes until
    // the view is moved.
    void showFitted();
    [[nodiscard]] bool fitted() const { return fitted_; }

    [[nodiscard]] bool loupeShown() const { return loupeShown_; }
    void setLoupeShown(bool shown);
    // The lines the loupe writes beneath its magnified pixels about the
    // picture position it looks at, asked for whenever the loupe is drawn.
    void setLoupeNotes(std::function<QStringList(QPointF position)> notes);
    // Repaints the loupe, whose notes may read otherwise now.
    void updateLoupe();
    // What the loupe writes beneath its pixels now: nothing while it is hidden
    // or looks at nothing.
    [[nodiscard]] QStringList loupeNotes() const { return overlayScene().loupeNotes; }

    // Offers every press to `tool` (after the tools added before it) until
    // it is removed by the returned handle.
    int addPressTool(PressTool tool);
    void removePressTool(int handle);
    // Draws `overlay` over the picture on the screen, beneath the area's own
    // overlays or on top of them.
    void addOverlay(std::unique_ptr<PictureOverlay> overlay,
                    PictureOverlays::Place place = PictureOverlays::Place::Beneath);
    // The short messages over the area, and the owner of its accessible
    // description while they show.
    [[nodiscard]] AreaMessages& messages() { return *messages_; }
    // Where the corner messages show now, in area positions.
    [[nodiscard]] QRegion messagesRegion() const;

    // Shows the program's guide (instruction_picture.h) over the picture and
    // its marks, which stay as they are, until the next key or press in the
    // window; the press that ends it on the area takes no point.
    void showInstructions();
    void hideInstructions();
    [[nodiscard]] bool instructionsShown() const;

signals:
    // Every press of a button, the second of a double click included, and
    // Enter at the keyboard cross-hair.
    void buttonDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    // The release of a button over a picture position (one the gestures
    // did not take, as the end of Space + drag).
    void buttonUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    // The pointer or the keyboard cross-hair over a picture position; also
    // after the view moved under a resting pointer.
    void pointerMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Space, wherever it is pressed, while it moves the picture.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMark(const Mark& mark);
    [[nodiscard]] QPointF pictureAtScreen(QPointF area) const;
    [[nodiscard]] LayerFrame frame() const;
    [[nodiscard]] MarkStyle markStyle() const;
    // Renders both layers for the current frame, if they are not current.
    void renderLayers() const;
    // Both layers need a rebuild and the whole area a repaint.
    void invalidateView();
    [[nodiscard]] OverlayScene overlayScene() const;

    void apply(const GestureOutcome& outcome);
    void pointerMovedTo(QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void reportPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF area);
    void applyPointer();
    void setSpaceHeld(bool held);
    // The area position the loupe and the keyboard cross-hair follow, if any.
    [[nodiscard]] bool trackedPosition(QPointF& at) const;
    void moveKeyboardCross(QPointF by, Qt::KeyboardModifiers modifiers);
    // What the overlays that follow the pointer cover now.
    [[nodiscard]] QRegion trackedRegion() const;
    // Repaints what the loupe and the cross-hair covered before and cover now.
    void repaintTracked(const QRegion& before);
    [[nodiscard]] ViewExtent extent() const;
    // Shows `view` as it is, the zoom message too if the zoom changed.
    void showView(const PictureView& view);
    // Repaints where the corner messages were and are.
    void repaintMessages();
    // Ends the guide shown over the area at a key or press in the window;
    // returns whether `event` is used up by it.
    bool endInstructionsAt(const QObject* watched, QEvent* event);

    mutable QImage picture_;
    bool instructionShown_ = false;
    [[nodiscard]] QSize pictureSize() const;
    // The view, layers and marks of a picture just placed.
    void showNewPicture();
    PictureView view_;
    Marks marks_;

    mutable PictureLayers layers_;
    PictureGestures gestures_;
    PictureOverlays overlays_;
    std::vector<std::pair<int, PressTool>> pressTools_;
    int nextPressTool_ = 0;
    // A whole-area repaint is pending, so single marks need not ask for theirs.
    bool wholeAreaPending_ = false;

    Qt::CursorShape pointerShape_ = Qt::ArrowCursor;

    QPointF pointer_;  // last pointer position over the area
    bool pointerSeen_ = false;
    bool pointerInside_ = false;
    QPointF keyboardCross_;  // area position of the keyboard cross-hair
    bool keyboardCrossShown_ = false;
    bool loupeShown_ = false;
    std::function<QStringList(QPointF)> loupeNotes_;
    // What the overlays that follow the pointer covered at the last paint.
    QRegion trackedPainted_;
    bool fitted_ = false;
    AreaMessages* messages_ = nullptr;
    int zoomChannel_ = 0;
    int instructionsChannel_ = 0;  // drawn by the guide's own overlay
    MessageOverlay* messageOverlay_ = nullptr;  // owned by overlays_
    QRegion messagesPainted_;  // what the corner messages covered at the last paint
    InstructionOverlay* instructions_ = nullptr;  // owned by overlays_
};
