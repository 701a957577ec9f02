// SPDX-License-Identifier: MIT
#include "picture_overlays.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "zoom_text.h"

namespace {

// The loupe shows kLoupeSpan x kLoupeSpan screen pixels around the pointer, kLoupeScale times.
constexpr int kLoupeSpan = 31;
constexpr int kLoupeScale = 6;
constexpr int kLoupeInset = 8;
// The caption's space around its lines.
constexpr int kCaptionPadding = 3;
// Half the length of the keyboard cross-hair's arms, and the gap around its centre.
constexpr int kCrossArm = 12;
constexpr int kCrossGap = 3;
constexpr int kIndicatorThickness = 4;

// Rounds down, where a plain cast would round towards zero: -0.5 belongs to pixel -1, not 0.
QPoint pixelOf(QPointF at) {
    return {int(std::floor(at.x())), int(std::floor(at.y()))};
}

// Inverted lines stay visible on every colour of picture.
void invertedLine(QPainter& painter, const QRect& line) {
    // Difference against white turns each channel c into 255 - c, so a second pass over a pixel
    // undoes the first. The normal mode is put back for the painting that follows.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(line, Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

class ScrollIndicatorOverlay final : public PictureOverlay {
public:
    bool followsPointer() const override { return false; }
    QRegion region(const OverlayScene& scene) const override {
        const ScrollIndicators shown = scrollIndicators(scene.view, scene.picture, scene.area);
        QRegion region;
        for (const auto& bar : {shown.across, shown.down}) {
            if (bar) {
                // The bars have fractional edges and an antialiased outline centred on them, so
                // the region rounds outwards and adds a pixel on each side.
                region += bar->toAlignedRect().adjusted(-1, -1, 1, 1);
            }
        }
        return region;
    }
    void paint(QPainter& painter, const OverlayScene& scene) const override {
        const ScrollIndicators shown = scrollIndicators(scene.view, scene.picture, scene.area);
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
        painter.setBrush(QColor(0, 0, 0, 130));
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto& bar : {shown.across, shown.down}) {
            if (bar) {
                painter.drawRoundedRect(*bar, 2, 2);
            }
        }
    }
};

class KeyboardCrossOverlay final : public PictureOverlay {
public:
    bool followsPointer() const override { return true; }
    QRegion region(const OverlayScene& scene) const override {
        return scene.cross ? QRegion(crossRect(*scene.cross)) : QRegion();
    }
    void paint(QPainter& painter, const OverlayScene& scene) const override {
        if (!scene.cross) {
            return;
        }
        // The arms don't overlap, so no pixel is inverted twice, and the centre stays uncovered.
        for (const QRect& arm : crossArms(*scene.cross)) {
            invertedLine(painter, arm);
        }
    }
};

class LoupeOverlay final : public PictureOverlay {
public:
    bool followsPointer() const override { return true; }
    QRegion region(const OverlayScene& scene) const override {
        if (!scene.loupeShown || !scene.tracked) {
            return {};
        }
        // The caption's height comes first, because it moves the loupe up when that sits at the
        // bottom; paint places both the same way.
        const int below = loupeCaption(scene);
        return loupeRect(*scene.tracked, scene.area, below).adjusted(0, 0, 0, below);
    }
    void paint(QPainter& painter, const OverlayScene& scene) const override {
        if (!scene.loupeShown || !scene.tracked) {
            return;
        }
        const QPointF at = *scene.tracked;
        const int below = loupeCaption(scene);
        const QRect loupe = loupeRect(at, scene.area, below);
        // Near the area's edge the magnified part fills only some of the square; the rest keeps
        // this colour.
        painter.fillRect(loupe, scene.window);
        const LoupeSource part = loupeSource(at, scene.area, below);
        if (!part.source.isEmpty() && scene.pictureLayer != nullptr) {
            const double ratio = scene.pictureLayer->devicePixelRatio();
            // The source is in logical pixels but drawImage reads the layer in its own: at a ratio
            // of 1.5, a 31-pixel span is 46.5 layer pixels.
            const QRectF pixels(QPointF(part.source.topLeft()) * ratio,
                                QSizeF(part.source.size()) * ratio);
            painter.drawImage(part.target, *scene.pictureLayer, pixels);
            if (scene.marksLayer != nullptr) {
                painter.drawImage(part.target, *scene.marksLayer, pixels);
            }
        }
        // The cross-hair on the exact position a press would report.
        const QPoint corner = pixelOf(at) - QPoint(kLoupeSpan / 2, kLoupeSpan / 2);
        // The fraction of the position counts: at x = 100.5 the corner's x is 85, so the line
        // falls 15.5 * 6 = 93 pixels into the loupe.
        const QPointF centre = QPointF(loupe.topLeft()) + (at - QPointF(corner)) * kLoupeScale;
        invertedLine(painter, QRect(int(std::floor(centre.x())), loupe.top(), 1, loupe.height()));
        // Where the two lines meet, the pixel is inverted twice and shows its own colour.
        invertedLine(painter, QRect(loupe.left(), int(std::floor(centre.y())), loupe.width(), 1));
        painter.setPen(QPen(scene.windowText, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(loupe.adjusted(0, 0, -1, -1));
        // The view's zoom, in the loupe's bottom-left corner, on the window's colour.
        const QString zoom = zoomText(scene.view.zoom);
        // loupeCaption measures with this default font too, so the height it reserves suits the
        // lines written below.
        painter.setFont(QFont());
        const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, zoom) + QSize(6, 2);
        // One pixel in from the left and ending just above the bottom row, so the label's fill
        // leaves the frame whole.
        const QRect label(loupe.bottomLeft() - QPoint(-1, size.height()), size);
        painter.fillRect(label, scene.window);
        painter.drawText(label, Qt::AlignCenter, zoom);
        if (below > 0) {
            const QRect caption(loupe.left(), loupe.bottom() + 1, loupe.width(), below);
            painter.fillRect(caption, scene.window);
            // Starts a row higher to share the loupe's bottom frame line.
            painter.drawRect(caption.adjusted(0, -1, -1, -1));
            const int line = painter.fontMetrics().height();
            for (int i = 0; i < scene.loupeNotes.size(); ++i) {
                painter.drawText(QRect(caption.left() + kCaptionPadding + 1,
                                       caption.top() + kCaptionPadding + i * line,
                                       caption.width() - 2 * kCaptionPadding - 2, line),
                                 Qt::AlignLeft | Qt::AlignVCenter, scene.loupeNotes[i]);
            }
        }
    }
};

}  // namespace

// Beneath overlays form the front of the list and keep their own order: adding A on top, then B
// and C beneath, gives B, C, A and beneathEnd_ = 2.
void PictureOverlays::add(std::unique_ptr<PictureOverlay> overlay, Place place) {
    if (place == Place::Beneath) {
        overlays_.insert(overlays_.begin() + std::ptrdiff_t(beneathEnd_), std::move(overlay));
        ++beneathEnd_;
    } else {
        overlays_.push_back(std::move(overlay));
    }
}

void PictureOverlays::paint(QPainter& painter, const OverlayScene& scene) const {
    for (const auto& overlay : overlays_) {
        // Keeps the pens, fonts and render hints of one overlay from reaching the next.
        painter.save();
        overlay->paint(painter, scene);
        painter.restore();
    }
}

QRegion PictureOverlays::pointerRegion(const OverlayScene& scene) const {
    QRegion region;
    for (const auto& overlay : overlays_) {
        if (overlay->followsPointer()) {
            region += overlay->region(scene);
        }
    }
    return region;
}

ScrollIndicators scrollIndicators(const PictureView& view, QSize picture, QSize area) {
    // Where the view lies along each direction in which the picture is
    // larger than the area.
    const double width = area.width();
    const double height = area.height();
    const bool across = extendsBeyond(picture.width(), view.zoom, width);
    const bool down = extendsBeyond(picture.height(), view.zoom, height);
    const double track = kIndicatorThickness + 3;
    ScrollIndicators shown;
    if (across) {
        // When both bars are shown, each track gives up 7 pixels to the other at their shared
        // corner.
        const double length = width - 4 - (down ? track : 0);
        // The view may begin or end outside the picture; clamping counts only the part inside.
        const double from = std::clamp(view.origin.x / picture.width(), 0.0, 1.0);
        const double to =
            std::clamp((view.origin.x + width / view.zoom) / picture.width(), 0.0, 1.0);
        // At least 8 pixels long, so that a small share stays visible.
        shown.across = QRectF(2 + from * length, height - track,
                              std::max(8.0, (to - from) * length), kIndicatorThickness);
    }
    if (down) {
        const double length = height - 4 - (across ? track : 0);
        const double from = std::clamp(view.origin.y / picture.height(), 0.0, 1.0);
        const double to =
            std::clamp((view.origin.y + height / view.zoom) / picture.height(), 0.0, 1.0);
        shown.down = QRectF(width - track, 2 + from * length, kIndicatorThickness,
                            std::max(8.0, (to - from) * length));
    }
    return shown;
}

// Each arm is 12 - 3 = 9 pixels long: the left one covers x - 12 to x - 4, the right one x + 4 to
// x + 12.
std::array<QRect, 4> crossArms(QPointF at) {
    const QPoint centre = pixelOf(at);
    const int x = centre.x();
    const int y = centre.y();
    const int arm = kCrossArm - kCrossGap;
    return {QRect(x - kCrossArm, y, arm, 1), QRect(x + kCrossGap + 1, y, arm, 1),
            QRect(x, y - kCrossArm, 1, arm), QRect(x, y + kCrossGap + 1, 1, arm)};
}

QRect crossRect(QPointF at) {
    return {pixelOf(at) - QPoint(kCrossArm, kCrossArm), QSize(2 * kCrossArm + 1, 2 * kCrossArm + 1)};
}

// Each axis is decided apart: in an 800 x 600 area without a caption, (100, 100) puts the square
// at (606, 406) and (500, 100) at (8, 406). The caption's height matters only at the bottom.
QRect loupeRect(QPointF at, QSize area, int below) {
    const int side = kLoupeSpan * kLoupeScale;
    const int left = at.x() < area.width() / 2.0 ? area.width() - side - kLoupeInset : kLoupeInset;
    const int top =
        at.y() < area.height() / 2.0 ? area.height() - side - below - kLoupeInset : kLoupeInset;
    return {left, top, side, side};
}

int loupeCaption(const OverlayScene& scene) {
    if (scene.loupeNotes.isEmpty()) {
        return 0;
    }
    return int(scene.loupeNotes.size()) * QFontMetrics(QFont()).height() + 2 * kCaptionPadding;
}

// Near an edge the source is cut and the target shrinks with it, keeping the scale: at x = 5 the
// corner is -10, so 21 columns remain, shown 60 pixels into the loupe and 126 wide.
LoupeSource loupeSource(QPointF at, QSize area, int below) {
    const QPoint corner = pixelOf(at) - QPoint(kLoupeSpan / 2, kLoupeSpan / 2);
    const QRect source = QRect(corner, QSize(kLoupeSpan, kLoupeSpan)) & QRect(QPoint(0, 0), area);
    // A position far enough outside the area leaves nothing to magnify; paint then draws no
    // picture.
    if (source.isEmpty()) {
        return {};
    }
    const QRect loupe = loupeRect(at, area, below);
    return {source, QRect(loupe.topLeft() + (source.topLeft() - corner) * kLoupeScale,
                          source.size() * kLoupeScale)};
}

// The added half moves from centres at whole numbers to pixels that begin there: with both
// positions at x = 100, (100.5 - 85) * 6 = 93, the middle of the 186-pixel square.
QPointF loupePosition(QPointF at, QSize area, QPointF position, int below) {
    const QPoint corner = pixelOf(at) - QPoint(kLoupeSpan / 2, kLoupeSpan / 2);
    return QPointF(loupeRect(at, area, below).topLeft()) +
           (position + QPointF(0.5, 0.5) - QPointF(corner)) * kLoupeScale;
}

std::unique_ptr<PictureOverlay> makeScrollIndicatorOverlay() {
    return std::make_unique<ScrollIndicatorOverlay>();
}

std::unique_ptr<PictureOverlay> makeKeyboardCrossOverlay() {
    return std::make_unique<KeyboardCrossOverlay>();
}

std::unique_ptr<PictureOverlay> makeLoupeOverlay() {
    return std::make_unique<LoupeOverlay>();
}
