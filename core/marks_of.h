// SPDX-License-Identifier: MIT
#pragma once

#include "digitizing_state.h"
#include "edit.h"
#include "mark.h"

// What the picture shows of `state`, in drawing order: the samples of the
// current series (a circle each, from the second on each followed by the
// line from the one before), then the four reference points (a circle, then
// its text "Xmin", "Xmax", "Ymin" or "Ymax"), then the X and the Y axis line.
// Unset points lie at the corner (0, 0) and are drawn there like the others.
// Samples are in the sample colour, reference points and axes in the axis
// colour; circles have the mark radius.
[[nodiscard]] Marks marksOf(const DigitizingState& state);

// The marks a press adds over what is shown, for its `edit` applied to
// `state`: a new sample's circle and, from the second sample on, its line
// from the one before; a reference point's text, then its circle, and for
// the second point of an axis the axis line. Nothing for other edits.
[[nodiscard]] Marks marksOfPress(const DigitizingState& state, const Edit& edit);
