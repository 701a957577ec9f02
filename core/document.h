// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "digitizing_state.h"
#include "picture_source.h"

// One picture and the work on it: the digitizing state, the clean picture
// (never drawn on: marks are drawn over it on the screen) and its source.
// The picture is held once: a copy of the document or of `picture` shares
// its pixels until one of them is written to.
struct Document {
    DigitizingState state;
    QImage picture;  // null before the first picture
    PictureSource source;
};

// The state's reset for a new picture: every count 0 and every row cleared
// (an earlier picture's samples are none of this one's), the reference
// points at the corner,
// series 1 current and the only one ticked for the output, the perspective
// points unset and the perspective off. The mode, the names, the header, the
// axis values and formats, and the perspective's values stay.
void resetForNewPicture(DigitizingState& state);

// `picture` with `source` becomes the picture of `document`, with the reset
// above.
void takeNewPicture(Document& document, QImage picture, PictureSource source);

// Series `series` (0..6) becomes current and is ticked for the output.
void selectSeries(DigitizingState& state, int series);

// Whether series `series` holds kMaxSamples samples: it has no row for more.
[[nodiscard]] bool seriesFull(const DigitizingState& state, int series);
