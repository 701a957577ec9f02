// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The 800 x 600 guide that the picture area shows until the first picture
// arrives: how to load a graph, set the axes, sample the curves and save.
// Prepared when the program is built, so nothing is drawn at start: the
// image shares the program's read-only copy of the pixels (RGB32).
[[nodiscard]] QImage instructionPicture();

// The same guide drawn now; the build prepares the picture with it.
[[nodiscard]] QImage drawnInstructionPicture();
