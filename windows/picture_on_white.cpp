// SPDX-License-Identifier: MIT
#include "picture_on_white.h"

#include <QRgb>

#include <utility>

// Adds to each colour channel the white that alpha lets through: black at alpha 128 becomes grey
// 127. A premultiplied channel never exceeds its alpha, so no sum passes 255.
QImage pictureOnWhite(QImage picture) {
    if (picture.isNull() || !picture.hasAlphaChannel()) {
        return picture;
    }
    QImage composed = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (composed.isNull()) {
        return composed;
    }
    // Over white, a premultiplied channel c of alpha a becomes c + (255 - a).
    for (int y = 0; y < composed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(composed.scanLine(y));
        for (int x = 0; x < composed.width(); ++x) {
            const QRgb p = row[x];
            const int white = 255 - qAlpha(p);
            row[x] = qRgb(qRed(p) + white, qGreen(p) + white, qBlue(p) + white);
        }
    }
    // qRgb has set every alpha to 255, so relabelling the format suffices.
    composed.reinterpretAsFormat(QImage::Format_RGB32);
    return composed;
}
