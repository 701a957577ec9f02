// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

class QPainter;

// The 800 x 600 guide that the picture area shows until the first picture
// arrives: how to load a graph, set the axes, sample the curves and save.
// Prepared when the program is built, so nothing is drawn at start; the
// program holds it as the runs of pixels that are not the white background,
// deflated (a twenty-fifth of the whole picture's bytes), since it is mostly
// only shown.
constexpr QSize kInstructionPictureSize(800, 600);
constexpr QRgb kInstructionBackground = 0xffffffff;

// The whole guide as an image (RGB32), made anew at each call.
[[nodiscard]] QImage instructionPicture();

// Paints the part of the guide inside `region` (in the painter's
// coordinates), the guide's top-left corner at `topLeft`: the same pixels as
// drawing instructionPicture() there, without making the whole image.
void paintInstructionPicture(QPainter& painter, QPoint topLeft, const QRegion& region);

// The same guide drawn now; the build prepares the picture with it.
[[nodiscard]] QImage drawnInstructionPicture();
