// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

#include "document.h"
#include "snap.h"

class PictureBox;
struct PicturePress;
class SnapOverlay;

// Snapping on the main window's picture area, made when key S is first
// pressed. While on, every press that takes a point (a reference point, a
// sample, a perspective point) is moved onto the feature under it before it
// is stored, through a press tool on the area; a press that finds nothing
// clear is taken where it was pressed, and a note beside it says so for a
// moment (also as one of the area's messages, read by screen readers). While the loupe is
// shown, the snap of the pointer's position is worked out as the pointer
// moves and marked in the loupe. Off, it leaves the area as it was.
class PressSnapping : public QObject {
public:
    PressSnapping(PictureBox& area, const Document& document);
    ~PressSnapping() override;

    void setOn(bool on);
    [[nodiscard]] bool on() const { return tool_ != 0; }
    // Picture position `position` snapped for `what` at the area's zoom.
    [[nodiscard]] SnappedPress snapAt(QPointF position, SnapFor what);
    // Where a point let go at `position` (at area position `area`) lands:
    // snapped for `what` as a press there would be, the note shown where
    // nothing clear was found; `position` itself while snapping is off.
    [[nodiscard]] QPointF landing(QPointF position, SnapFor what, QPointF area);

private:
    // The press tool: moves `press`, never takes it.
    bool movePress(PicturePress& press);
    void pointerMoved(QPointF position);
    // What a press in the current mode snaps for; nothing where it takes no point.
    [[nodiscard]] std::optional<SnapFor> modeSnapsFor() const;
    void showNote(QPointF area);
    void hideNote();

    PictureBox& area_;
    const Document& document_;
    SnapOverlay* overlay_;  // owned by the area
    int tool_ = 0;          // the press tool's handle while on
    int noteChannel_ = 0;  // the note's, among the area's messages
    std::optional<QRect> noteShown_;
    // The picture on white in 32-bit pixels, where the document's is in
    // another form; made at the first snap on that picture.
    QImage converted_;
    qint64 convertedFrom_ = 0;
};
