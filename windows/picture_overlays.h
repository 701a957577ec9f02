// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "picture_view.h"

class QPainter;

// What is drawn over the picture and its marks on the screen only (never in
// the area's composed image): the scroll indicators, the keyboard
// cross-hair, the loupe, and whatever a tool adds. Each overlay is a
// PictureOverlay that draws from an OverlayScene; the picture area keeps
// them in a PictureOverlays list and paints them in its order.

// The area as the overlays see it, in logical screen pixels.
struct OverlayScene {
    QSize area;
    PictureView view;
    QSize picture;  // in picture pixels; empty without a picture
    // The keyboard cross-hair, while it is shown.
    std::optional<QPointF> cross;
    // Where the loupe looks: the keyboard cross-hair, else the pointer while it is over the area.
    std::optional<QPointF> tracked;
    bool loupeShown = false;
    // The lines the loupe writes beneath its magnified pixels, about the
    // position it looks at (what one picture pixel is worth there).
    QStringList loupeNotes;
    // The rendered picture and marks, at the screen's device pixel ratio.
    const QImage* pictureLayer = nullptr;
    const QImage* marksLayer = nullptr;
    QColor window;      // the area's background
    QColor windowText;  // its text colour
};

class PictureOverlay {
public:
    virtual ~PictureOverlay() = default;
    // Whether the overlay moves with the pointer or the keyboard cross-hair;
    // the others change only with the view, which repaints the whole area.
    [[nodiscard]] virtual bool followsPointer() const = 0;
    // The screen rectangles the overlay covers in `scene`: what is repainted
    // when it moves.
    [[nodiscard]] virtual QRegion region(const OverlayScene& scene) const = 0;
    // Paints the overlay; the painter's state is restored afterwards.
    virtual void paint(QPainter& painter, const OverlayScene& scene) const = 0;
};

// The overlays of one picture area, painted in the order they were added.
// The area adds the scroll indicators, the keyboard cross-hair and the loupe
// in that order; a calibration grid or a text over the picture goes
// beneath the cross-hair and the loupe (`Beneath`), so that they stay on top.
class PictureOverlays {
public:
    enum class Place { Beneath, OnTop };
    void add(std::unique_ptr<PictureOverlay> overlay, Place place = Place::OnTop);
    void paint(QPainter& painter, const OverlayScene& scene) const;
    // What the overlays that follow the pointer cover in `scene`.
    [[nodiscard]] QRegion pointerRegion(const OverlayScene& scene) const;

private:
    std::vector<std::unique_ptr<PictureOverlay>> overlays_;
    std::size_t beneathEnd_ = 0;  // the Beneath ones sit before this index
};

// Where each direction's scroll indicator lies: along the bottom edge for
// a picture wider than the area, along the right edge for a taller one.
struct ScrollIndicators {
    std::optional<QRectF> across;
    std::optional<QRectF> down;
};
[[nodiscard]] ScrollIndicators scrollIndicators(const PictureView& view, QSize picture, QSize area);

// The four arms of the keyboard cross-hair at area position `at`, with a gap
// around its centre pixel, and the square they lie in.
[[nodiscard]] std::array<QRect, 4> crossArms(QPointF at);
[[nodiscard]] QRect crossRect(QPointF at);

// The loupe's magnified square for area position `at`: in the corner of the
// area farthest from it, so that it never hides it, with `below` pixels of
// caption under it (loupeCaption) inside the area too.
[[nodiscard]] QRect loupeRect(QPointF at, QSize area, int below = 0);
// The height of the caption under the loupe in `scene`: 0 without notes.
[[nodiscard]] int loupeCaption(const OverlayScene& scene);
// The part of the area the loupe magnifies (within the area), and where it
// is shown in the loupe.
struct LoupeSource {
    QRect source;
    QRect target;
};
[[nodiscard]] LoupeSource loupeSource(QPointF at, QSize area, int below = 0);
// Where area position `position` (a screen pixel's centre at its whole
// number, as pointAt counts) is shown in the loupe for `at`.
[[nodiscard]] QPointF loupePosition(QPointF at, QSize area, QPointF position, int below = 0);

// The overlays the picture area has from the start.
[[nodiscard]] std::unique_ptr<PictureOverlay> makeScrollIndicatorOverlay();
[[nodiscard]] std::unique_ptr<PictureOverlay> makeKeyboardCrossOverlay();
[[nodiscard]] std::unique_ptr<PictureOverlay> makeLoupeOverlay();
