// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <utility>

// The form in which the picture boxes draw a picture without converting it:
// RGB32, or ARGB32_Premultiplied for a picture with alpha.
[[nodiscard]] inline QImage::Format paintableFormat(const QImage& picture) {
    return picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// `picture` in that form: as it is when it already has it, else converted,
// in place where Qt can do so. A null picture stays null.
[[nodiscard]] inline QImage paintablePicture(QImage picture) {
    if (picture.isNull()) {
        return picture;
    }
    const QImage::Format format = paintableFormat(picture);
    if (picture.format() == format) {
        return picture;
    }
    return std::move(picture).convertToFormat(format);
}
