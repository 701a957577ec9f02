// SPDX-License-Identifier: MIT
#include "message_overlay.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "area_messages.h"

namespace {

// Lays out and paints the corner messages as a column of small boxes. boxes places them for a
// scene and takes each size from boxSize, which remembers recent measurements. region and paint
// both go through boxes, so the area reported as covered matches what is painted for the same
// scene.
constexpr int kPadding = 4;
// From the area's edges: clear of the scroll indicators along the bottom and right.
constexpr int kInset = 10;
constexpr int kTopLeftInset = 6;
constexpr int kGap = 3;  // between two boxes
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

}  // namespace

QSize MessageOverlay::boxSize(const QString& text, int widest) const {
    // A remembered size holds for one wrapping width only.
    if (widest != sizesWidth_) {
        sizes_.clear();
        sizesWidth_ = widest;
    }
    for (const auto& [known, size] : sizes_) {
        if (known == text) {
            return size;
        }
    }
    // A handful of texts at most show at once; older ones make way.
    constexpr std::size_t kKept = 8;
    if (sizes_.size() == kKept) {
        sizes_.erase(sizes_.begin());
    }
    // The height of 10000 just gives wrapped text room to grow. A text measuring 100 by 15 yields
    // a box of 108 by 23.
    const QSize size =
        QFontMetrics(QFont()).boundingRect(QRect(0, 0, widest, 10000), kTextFlags, text).size() +
        QSize(2 * kPadding, 2 * kPadding);
    sizes_.emplace_back(text, size);
    return size;
}

std::vector<MessageOverlay::Box> MessageOverlay::boxes(const OverlayScene& scene) const {
    std::vector<Box> placed;
    if (messages_.cornerEmpty()) {
        return placed;
    }
    const QSize area = scene.area;
    const bool right = scene.tracked && scene.tracked->x() < area.width() / 2.0;
    // The loupe takes the top corner away from the pointer while the pointer is in the lower half.
    const bool below = scene.loupeShown && scene.tracked && scene.tracked->y() >= area.height() / 2.0;
    const int side = right || below ? kInset : kTopLeftInset;
    // In an area 400 wide with the boxes at the right this gives 200 - 10 - 8 = 182; a tiny area
    // still gets 40.
    const int widest = std::max(40, area.width() / 2 - side - 2 * kPadding);
    // The top of the next box when stacking down, its bottom when stacking up, so the first text
    // lies nearest the corner.
    int edge = below ? area.height() - kInset : side;
    for (const QString& text : messages_.cornerTexts()) {
        const QSize size = boxSize(text, widest);
        const int left = right ? area.width() - kInset - size.width() : side;
        const int top = below ? edge - size.height() : edge;
        placed.push_back({QRect(QPoint(left, top), size), text});
        edge = below ? top - kGap : top + size.height() + kGap;
    }
    return placed;
}

QRegion MessageOverlay::region(const OverlayScene& scene) const {
    QRegion covered;
    for (const Box& box : boxes(scene)) {
        covered += box.rect;
    }
    return covered;
}

void MessageOverlay::paint(QPainter& painter, const OverlayScene& scene) const {
    if (messages_.cornerEmpty()) {
        return;
    }
    // Must be the font that boxSize measures with, or the texts would not fit their boxes.
    painter.setFont(QFont());
    painter.setBrush(Qt::NoBrush);
    for (const Box& box : boxes(scene)) {
        painter.fillRect(box.rect, scene.window);
        painter.setPen(QPen(scene.windowText, 1));
        // A one-pixel outline extends one pixel past the rectangle's width and height, so it is
        // shrunk to stay within the box and the region.
        painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
        painter.drawText(box.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding), kTextFlags,
                         box.text);
    }
}
