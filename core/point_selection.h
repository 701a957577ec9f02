// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "digitizing_state.h"
#include "edit.h"
#include "mark.h"
#include "picture_view.h"

// The samples the user has selected: rows (1..count) of the current series,
// ascending and each once. It is the window's, never the document's.
using SampleSelection = std::vector<int>;

// `selection` with `row` added, or taken out when it was in it.
[[nodiscard]] SampleSelection toggledSelection(SampleSelection selection, int row);

// The rows of the current series whose samples lie inside the rectangle
// with the corners `a` and `b` (edges included), ascending.
[[nodiscard]] SampleSelection samplesInside(const DigitizingState& state, ViewPoint a, ViewPoint b);

// The rows of `selection` removed from the current series as one step: the
// later rows of the store (those kept beyond the count for the forward arrow
// too) move up over them, the rows freed at the end read as never taken
// (0, 0), and the count goes down by the selected rows within it. Only rows
// that change are in the edit. Nothing when no selected row is within the
// count.
[[nodiscard]] std::optional<Edit> deleteSamplesEdit(const DigitizingState& state,
                                                    const SampleSelection& selection);

// What shows the selection over marksOf: a second, larger ring round each
// selected sample within the count, in a colour apart from the marks'.
[[nodiscard]] Marks selectionMarks(const DigitizingState& state, const SampleSelection& selection);

// The rectangle being drawn from `a` to `b`, as four lines.
[[nodiscard]] Marks selectionRectangleMarks(ViewPoint a, ViewPoint b);
