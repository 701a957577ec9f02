// SPDX-License-Identifier: MIT
#include "marks_of.h"

namespace {

// Indexed directly by the reference point number, 1 to 4, so entry 0 only fills the place that no
// point uses.
const char* const kReferenceTexts[] = {"", "Xmin", "Xmax", "Ymin", "Ymax"};

ViewPoint referencePoint(const DigitizingState& state, int point) {
    return {state.points.axisPointX[point], state.points.axisPointY[point]};
}

Mark circle(ViewPoint at, const DigitizingState& state, const Rgb& colour) {
    Mark mark;
    mark.kind = Mark::Kind::Circle;
    mark.at = at;
    mark.radius = state.markRadius;
    mark.colour = colour;
    return mark;
}

Mark line(ViewPoint from, ViewPoint to, const Rgb& colour) {
    Mark mark;
    mark.kind = Mark::Kind::Line;
    mark.at = from;
    mark.to = to;
    mark.colour = colour;
    return mark;
}

// Samples count from 1, and both positions are read from `state`, so the sample must already be
// stored there. Sample 1 has no predecessor and gets a circle alone; sample 3 gets its circle,
// then the line from sample 2.
void addSample(Marks& marks, const DigitizingState& state, int series, int sample) {
    marks.push_back(circle(samplePoint(state, series, sample), state, state.sampleMarkColour));
    if (sample != 1) {
        marks.push_back(line(samplePoint(state, series, sample - 1),
                             samplePoint(state, series, sample), state.sampleMarkColour));
    }
}

Mark referenceCircle(const DigitizingState& state, int point) {
    return circle(referencePoint(state, point), state, state.axisMarkColour);
}

// The text of reference point `point` keeps its place beside the mark at
// every zoom: below the point for the X axis, starting to the left of it for
// the Y axis.
Mark referenceText(const DigitizingState& state, int point) {
    Mark mark;
    mark.kind = Mark::Kind::Text;
    mark.at = referencePoint(state, point);
    // For a text, `to` holds an offset from `at`, not an end point as it does for a line.
    mark.to = point <= 2 ? ViewPoint{0, 10} : ViewPoint{-40, 0};
    mark.text = kReferenceTexts[point];
    return mark;
}

Mark axisLine(const DigitizingState& state, int from, int to) {
    return line(referencePoint(state, from), referencePoint(state, to), state.axisMarkColour);
}

}  // namespace

Marks marksOf(const DigitizingState& state) {
    const int s = state.currentSeries;
    const int n = state.sampleCount[s];
    Marks marks;
    // Room for everything pushed below, so the vector need not grow: n circles, n - 1 lines, eight
    // marks for the reference points and two axis lines. With n = 3 that is 15 of 16 places; with
    // n = 0 it is exactly 10.
    marks.reserve(std::size_t(2 * n + 10));
    for (int i = 1; i <= n; ++i) {
        addSample(marks, state, s, i);
    }
    for (int point = 1; point <= 4; ++point) {
        marks.push_back(referenceCircle(state, point));
        marks.push_back(referenceText(state, point));
    }
    marks.push_back(axisLine(state, 1, 2));
    marks.push_back(axisLine(state, 3, 4));
    return marks;
}

Marks marksOfPress(const DigitizingState& state, const Edit& edit) {
    Marks marks;
    for (const EditChange& change : edit.changes) {
        if (change.target == EditTarget::Sample) {
            addSample(marks, state, change.series, change.index);
        } else if (change.target == EditTarget::ReferencePoint) {
            const int point = change.index;
            marks.push_back(referenceText(state, point));
            marks.push_back(referenceCircle(state, point));
            // Points 2 and 4 end an axis, so the line starts at the point numbered one lower: 4
            // draws from 3 to 4.
            if (point == 2 || point == 4) {
                marks.push_back(axisLine(state, point - 1, point));
            }
        }
    }
    return marks;
}
