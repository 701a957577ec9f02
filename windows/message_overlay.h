// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>

#include <utility>
#include <vector>

#include "picture_overlays.h"

class AreaMessages;

// The corner messages of AreaMessages, each in a small box, the most
// important on top: at the top of the area, in the half away from the
// pointer (or the keyboard cross-hair), so that a box never hides the place
// about to be pressed; below, in that half, where the loupe takes the top
// corner. Without a pointer over the area, at the top-left. A text wider
// than the half is wrapped within it. With no corner message it covers and
// paints nothing.
class MessageOverlay final : public PictureOverlay {
public:
    explicit MessageOverlay(const AreaMessages& messages) : messages_(messages) {}

    // It moves with the pointer only between the halves; the area repaints it then.
    bool followsPointer() const override { return false; }
    QRegion region(const OverlayScene& scene) const override;
    void paint(QPainter& painter, const OverlayScene& scene) const override;

private:
    struct Box {
        QRect rect;
        QString text;
    };
    // Where each corner message's box lies in `scene`.
    [[nodiscard]] std::vector<Box> boxes(const OverlayScene& scene) const;
    // The size of the box of `text` wrapped within `widest` pixels; the
    // sizes are kept while the texts and the width stay.
    [[nodiscard]] QSize boxSize(const QString& text, int widest) const;

    const AreaMessages& messages_;
    mutable std::vector<std::pair<QString, QSize>> sizes_;
    mutable int sizesWidth_ = 0;
};
