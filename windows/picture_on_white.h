// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// `picture` as it is seen on white paper: a picture without alpha as it is;
// one with alpha composed over white, opaque (RGB32). Any form Qt reads
// (16-bit, indexed, grey) keeps its true colours.
[[nodiscard]] QImage pictureOnWhite(QImage picture);
