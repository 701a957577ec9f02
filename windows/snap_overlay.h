// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

#include <optional>

#include "picture_overlays.h"

// What the picture area shows of snapping, on the screen only: a small
// "snap" label beside the pointer (or the keyboard cross-hair) while
// snapping is on, a ring in the loupe where a press would land, and a brief
// note beside a press that found nothing to snap to. Off, it draws nothing
// and covers nothing. It holds only what it shows; what to show is set from
// outside, and the area repaints the region it covers as the pointer moves.
class SnapOverlay final : public PictureOverlay {
public:
    // `label` and `note` are the texts shown, in the user's language;
    // `font` the area's font, drawn a little smaller.
    SnapOverlay(QString label, QString note, const QFont& font);

    void setOn(bool on) { on_ = on; }
    [[nodiscard]] bool on() const { return on_; }
    // The picture position a press at the pointer would land on, or none.
    void setLanding(std::optional<QPointF> landing) { landing_ = landing; }
    [[nodiscard]] std::optional<QPointF> landing() const { return landing_; }
    // The note at area position `at`, or none.
    void setNote(std::optional<QPointF> at) { note_ = at; }
    // The rectangle of the note at `at` in an area of `area`.
    [[nodiscard]] QRect noteRect(QPointF at, QSize area) const;

    bool followsPointer() const override { return true; }
    QRegion region(const OverlayScene& scene) const override;
    void paint(QPainter& painter, const OverlayScene& scene) const override;

private:
    [[nodiscard]] QRect labelRect(QPointF at, QSize area) const;
    // Where the landing lies in the loupe, if the loupe shows it.
    [[nodiscard]] std::optional<QPointF> landingInLoupe(const OverlayScene& scene) const;

    QString label_;
    QString noteText_;
    QFont font_;
    bool on_ = false;
    std::optional<QPointF> landing_;
    std::optional<QPointF> note_;
};
