// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "digitizing_state.h"
#include "picture_view.h"

// Every change to the points goes through an edit: a record of what it
// changes, with the value before and after, applied to the state in one
// place (applyEdit). Undoing is applying the before values in reverse order,
// replaying is applying the edit again, and each edit reads and writes as
// one line of text, so a history, a journal and a session can all be built
// from the same records.

// What one change of an edit touches.
enum class EditTarget {
    SampleCount,     // sampleCount[series]
    Sample,          // samplePixels row `index` (1..500) of `series`
    ReferencePoint,  // reference point `index` (1..4)
    // Point `index` (1..6) of the Perspective window: its position, and
    // whether it is taken (`takenBefore`, `takenAfter`).
    PerspectivePoint,
};

struct EditChange {
    EditTarget target = EditTarget::Sample;
    int series = 0;  // 0..6 for SampleCount and Sample, else 0
    int index = 0;   // the row for Sample, the point for ReferencePoint, else 0
    // Sample, ReferencePoint and PerspectivePoint: the picture position
    // before and after.
    ViewPoint before;
    ViewPoint after;
    bool takenBefore = false;
    bool takenAfter = false;
    // SampleCount: the count before and after (0..500).
    int countBefore = 0;
    int countAfter = 0;
    friend bool operator==(const EditChange&, const EditChange&) = default;
};

// The changes of one step, in the order they are applied.
struct Edit {
    std::vector<EditChange> changes;
    friend bool operator==(const Edit&, const Edit&) = default;
};

// One change of each kind, before and after as given.
[[nodiscard]] EditChange countChange(int series, int before, int after);
[[nodiscard]] EditChange sampleChange(int series, int row, ViewPoint before, ViewPoint after);
[[nodiscard]] EditChange referencePointChange(int point, ViewPoint before, ViewPoint after);

// Whether writing `change` leaves the state as it was, bit for bit: -0.0 in
// place of 0.0 is a change to undo.
[[nodiscard]] bool changesNothing(const EditChange& change);

// A sample at `at` added to the current series: its count up by one and the
// new row holding `at` (the row's old content kept as before). Nothing when
// the series holds kMaxSamples already: there is no row for another.
[[nodiscard]] std::optional<Edit> addSampleEdit(const DigitizingState& state, ViewPoint at);
// Samples at `points` added to the current series in their order, as one
// step: the count up by as many as the series has rows for, each new row
// holding its point. The ones beyond kMaxSamples are left out. Nothing when
// none fits or `points` is empty.
[[nodiscard]] std::optional<Edit> addSamplesEdit(const DigitizingState& state,
                                                 const std::vector<ViewPoint>& points);

// The arrow buttons' step of the current series' count: -1 takes the last
// sample back, +1 brings the next row back. The rows stay as they are.
// Nothing when the step changes nothing: -1 at 0, +1 at 0 (as ever, the
// arrow starts from a sample of the series), +1 at kMaxSamples, or +1 onto
// a row that holds no sample taken on this picture (see rowHoldsSample), so
// that no point that was never taken becomes data.
[[nodiscard]] std::optional<Edit> countStepEdit(const DigitizingState& state, int step);

// Whether row `row` (1..kMaxSamples) of `series` holds a sample taken on
// the current picture: a new picture clears every row to (0, 0), which no
// taken row keeps (a sample taken exactly at the corner (0, 0) reads as
// none, as the session file reads it).
[[nodiscard]] bool rowHoldsSample(const DigitizingState& state, int series, int row);

// Reference point `point` (1..4) moved to `at`.
[[nodiscard]] Edit referencePointEdit(const DigitizingState& state, int point, ViewPoint at);
// Point `point` (1..6) of the Perspective window taken at `at`.
[[nodiscard]] Edit perspectivePointEdit(const DigitizingState& state, int point, ViewPoint at);

// Writes the after values of `edit` into `state`, change by change; a
// change outside the store (see isValidChange) is skipped.
void applyEdit(DigitizingState& state, const Edit& edit);
// Writes the before values back, last change first: after applyEdit, the
// state is again what it was, bit for bit.
void undoEdit(DigitizingState& state, const Edit& edit);

// Whether `change` names a place in the store with values it may hold:
// series 0..6, rows 1..500, points 1..4, counts 0..500, finite positions.
[[nodiscard]] bool isValidChange(const EditChange& change);

// `edit` as one line of text (no line end): its changes joined by "; ",
//   count <series> <before> <after>
//   sample <series> <row> <x before> <y before> <x after> <y after>
//   point <point> <x before> <y before> <x after> <y after>
//   perspective <point> <x before> <y before> <x after> <y after> <taken before> <taken after>
// (taken as 0 or 1)
// with series as the user sees them (1..7) and positions in the shortest
// decimal form that reads back as the same double.
[[nodiscard]] std::string editLine(const Edit& edit);
// The edit a line of editLine's form holds; nothing for a line that is not
// exactly that form or names a change that is not valid.
[[nodiscard]] std::optional<Edit> parseEditLine(std::string_view line);
