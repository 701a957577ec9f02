#pragma once

#include <QImage>

// The 800 x 600 guide that the picture area shows until the first picture
// arrives: how to load a graph, set the axes, sample the curves and save.
[[nodiscard]] QImage instructionPicture();
