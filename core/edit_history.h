// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "digitizing_state.h"
#include "edit.h"

// The steps of the work on one picture, for undo and redo. A step is one
// edit: what it changed, with the values before and after, never a copy of
// the state, so the depth is bounded by memory alone. Whatever changes the
// points (a press, an arrow button, a move, a deletion, an extraction)
// records its edit here as one step; undo writes its before values back,
// redo its after values again.
class EditHistory {
public:
    // Applies `edit` to `state` and records it as one step (see record).
    void apply(DigitizingState& state, const Edit& edit);
    // Records `edit`, applied to the state already, as the newest step; the
    // steps undone before it can no longer be redone. An edit that changes
    // nothing is no step.
    void record(Edit edit);
    // Undoes the newest step not undone yet and returns it; nothing when
    // there is none. The state's mode and current series stay as they are.
    const Edit* undo(DigitizingState& state);
    // Applies again the step undone last and returns it; nothing when
    // there is none.
    const Edit* redo(DigitizingState& state);
    // Forgets every step: a new picture's work starts here.
    void clear();

    [[nodiscard]] bool canUndo() const { return done_ > 0; }
    [[nodiscard]] bool canRedo() const { return done_ < steps_.size(); }
    // The memory the steps hold, allocations' bookkeeping included: the part
    // of the program's memory that grows with the work and stays until the
    // next picture.
    [[nodiscard]] std::size_t byteSize() const;

private:
    std::vector<Edit> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are applied
};

// The series whose samples or count `edit` changes first; nothing for an
// edit of reference points or perspective points only.
[[nodiscard]] std::optional<int> editSeries(const Edit& edit);
