// SPDX-License-Identifier: MIT
#include "point_selection.h"

#include <algorithm>
#include <array>

namespace {

// Apart from the red samples and the blue axes, and from black and white.
constexpr Rgb kSelectionColour{255, 160, 0};

Mark selectionLine(ViewPoint from, ViewPoint to) {
    Mark mark;
    mark.kind = Mark::Kind::Line;
    mark.at = from;
    mark.to = to;
    mark.colour = kSelectionColour;
    return mark;
}

}  // namespace

SampleSelection toggledSelection(SampleSelection selection, int row) {
    // Needs the ascending order: the search finds either the row or the place where it belongs, so
    // the order holds and no row comes twice. In {2, 5}, row 3 gives {2, 3, 5} and row 5 gives
    // {2}.
    const auto at = std::lower_bound(selection.begin(), selection.end(), row);
    if (at != selection.end() && *at == row) {
        selection.erase(at);
    } else {
        selection.insert(at, row);
    }
    return selection;
}

SampleSelection samplesInside(const DigitizingState& state, ViewPoint a, ViewPoint b) {
    // The drag may run in any direction, so the corners are sorted first.
    const double left = std::min(a.x, b.x);
    const double right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double bottom = std::max(a.y, b.y);
    SampleSelection inside;
    const int s = state.currentSeries;
    for (int row = 1; row <= state.sampleCount[s]; ++row) {
        const ViewPoint p = samplePoint(state, s, row);
        if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom) {
            inside.push_back(row);
        }
    }
    return inside;
}

std::optional<Edit> deleteSamplesEdit(const DigitizingState& state,
                                      const SampleSelection& selection) {
    const int s = state.currentSeries;
    const int count = state.sampleCount[s];
    // Indexed by the row itself, so slot 0 stays unused. A repeated row counts once and one
    // outside the count not at all, which keeps `removed` equal to the rows marked.
    std::array<bool, kMaxSamples + 1> gone{};
    int removed = 0;
    for (const int row : selection) {
        if (row >= 1 && row <= count && !gone[row]) {
            gone[row] = true;
            ++removed;
        }
    }
    if (removed == 0) {
        return std::nullopt;
    }
    Edit edit;
    edit.changes.push_back(countChange(s, count, count - removed));
    std::vector<ViewPoint> kept;
    kept.reserve(kMaxSamples);
    // Runs to the end of the store, not to the count, so that the rows beyond the count move up as
    // well.
    for (int row = 1; row <= kMaxSamples; ++row) {
        if (!gone[row]) {
            kept.push_back(samplePoint(state, s, row));
        }
    }
    for (int row = 1; row <= kMaxSamples; ++row) {
        // Row r receives the r-th kept point. With a count of 5 and rows 2 and 4 selected, rows 1,
        // 3 and 5 land in 1, 2 and 3, row 6 lands in 4, the last two rows become (0, 0) and the
        // count is 3.
        const std::size_t k = static_cast<std::size_t>(row - 1);
        const ViewPoint after = k < kept.size() ? kept[k] : ViewPoint{0, 0};
        const ViewPoint before = samplePoint(state, s, row);
        if (EditChange change = sampleChange(s, row, before, after); !changesNothing(change)) {
            edit.changes.push_back(change);
        }
    }
    return edit;
}

Marks selectionMarks(const DigitizingState& state, const SampleSelection& selection) {
    Marks marks;
    const int s = state.currentSeries;
    for (const int row : selection) {
        // Rows beyond the count are skipped here but stay in the selection.
        if (row < 1 || row > state.sampleCount[s]) {
            continue;
        }
        Mark ring;
        ring.kind = Mark::Kind::Circle;
        ring.at = samplePoint(state, s, row);
        ring.radius = state.markRadius + 4;
        ring.colour = kSelectionColour;
        marks.push_back(ring);
    }
    return marks;
}

Marks selectionRectangleMarks(ViewPoint a, ViewPoint b) {
    // The other two corners, each with one coordinate of `a` and one of `b`: (10, 20) and (50, 60)
    // give (50, 20) and (10, 60). The sides run a, c, b, d and back to a.
    const ViewPoint c{b.x, a.y};
    const ViewPoint d{a.x, b.y};
    return {selectionLine(a, c), selectionLine(c, b), selectionLine(b, d), selectionLine(d, a)};
}
