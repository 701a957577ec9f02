// SPDX-License-Identifier: MIT
#include "marks_of.h"

#include <gtest/gtest.h>

#include <ostream>

// Checks which marks marksOf derives from a whole state for a redraw, and which ones marksOfPress
// derives for a single edit. The helpers build expected marks, stateWithWork supplies a state with
// samples and axes, and the lists are compared in order, because the order is the drawing order.
// PrintTo makes a failed comparison readable; it stays outside the unnamed namespace so that
// googletest finds it through the type of its argument.
void PrintTo(const Mark& mark, std::ostream* out) {
    *out << "{kind " << static_cast<int>(mark.kind) << " at (" << mark.at.x << ", " << mark.at.y
         << ") to (" << mark.to.x << ", " << mark.to.y << ") radius " << mark.radius << " colour "
         << mark.colour.red << "," << mark.colour.green << "," << mark.colour.blue << " \""
         << mark.text << "\"}";
}

namespace {

const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

Mark circle(double x, double y, Rgb colour) {
    Mark mark;
    mark.kind = Mark::Kind::Circle;
    mark.at = {x, y};
    // The expected lists are compared with marks from states that leave markRadius at its default;
    // a test that sets another radius checks the field directly.
    mark.radius = 4;
    mark.colour = colour;
    return mark;
}

Mark line(double x1, double y1, double x2, double y2, Rgb colour) {
    Mark mark;
    mark.kind = Mark::Kind::Line;
    mark.at = {x1, y1};
    mark.to = {x2, y2};
    mark.colour = colour;
    return mark;
}

Mark text(double x, double y, double dx, double dy, const char* words) {
    Mark mark;
    mark.kind = Mark::Kind::Text;
    mark.at = {x, y};
    // For a text, to is an offset from the point and not an end point: (0, 10) for the X labels,
    // (-40, 0) for the Y labels.
    mark.to = {dx, dy};
    mark.text = words;
    return mark;
}

// Series 2 current with three samples, series 1 with two that are not shown,
// and the axes set.
DigitizingState stateWithWork() {
    DigitizingState state;
    // Counted from 0, so this is series 2, whose count is the 3 in the next line.
    state.currentSeries = 1;
    state.sampleCount = {2, 3, 0, 0, 0, 0, 0};
    // Each series owns two neighbouring columns, x then y, at 2 * s and 2 * s + 1. Row 2 thus
    // holds (7, 8) for series 1 and (30, 40.5) for series 2. Samples start at row 1.
    const double rows[4][4] = {{0, 0, 0, 0}, {5, 6, 10, 20}, {7, 8, 30, 40.5}, {9, 9, 50, 60}};
    for (int row = 1; row <= 3; ++row) {
        for (int c = 0; c < 4; ++c) {
            state.samplePixels[row][c] = rows[row][c];
        }
    }
    // Slots 1 to 4 are the X start, X end, Y start and Y end: (100, 400), (500, 400), (100, 400)
    // and (100, 100).
    state.points.axisPointX = {0, 100, 500, 100, 100, 0, 0};
    state.points.axisPointY = {0, 400, 400, 400, 100, 0, 0};
    return state;
}

TEST(MarksOf, ARedrawShowsTheCurrentSeriesThenThePointsThenTheAxes) {
    // Every sample after the first is followed by a line from the one before it. The two axis
    // lines come last, after all four reference points.
    const Marks expected = {
        circle(10, 20, kRed),
        circle(30, 40.5, kRed),
        line(10, 20, 30, 40.5, kRed),
        circle(50, 60, kRed),
        line(30, 40.5, 50, 60, kRed),
        circle(100, 400, kBlue),
        text(100, 400, 0, 10, "Xmin"),
        circle(500, 400, kBlue),
        text(500, 400, 0, 10, "Xmax"),
        circle(100, 400, kBlue),
        text(100, 400, -40, 0, "Ymin"),
        circle(100, 100, kBlue),
        text(100, 100, -40, 0, "Ymax"),
        line(100, 400, 500, 400, kBlue),
        line(100, 400, 100, 100, kBlue),
    };
    EXPECT_EQ(marksOf(stateWithWork()), expected);
}

TEST(MarksOf, AFreshStateShowsTheUnsetPointsAtTheCorner) {
    DigitizingState state;
    state.samplePixels[1] = {3, 3};  // a row beyond the count is not shown
    // Points at (0, 0) are not skipped: they keep their circles and labels, and the axis lines
    // shrink to no length.
    const Marks expected = {
        circle(0, 0, kBlue),       text(0, 0, 0, 10, "Xmin"),  circle(0, 0, kBlue),
        text(0, 0, 0, 10, "Xmax"), circle(0, 0, kBlue),        text(0, 0, -40, 0, "Ymin"),
        circle(0, 0, kBlue),       text(0, 0, -40, 0, "Ymax"), line(0, 0, 0, 0, kBlue),
        line(0, 0, 0, 0, kBlue),
    };
    EXPECT_EQ(marksOf(state), expected);
}

TEST(MarksOf, TheColoursAndRadiusComeFromTheState) {
    DigitizingState state = stateWithWork();
    state.markRadius = 6;
    state.sampleMarkColour = {1, 2, 3};
    state.axisMarkColour = {4, 5, 6};
    const Marks marks = marksOf(state);
    EXPECT_EQ(marks.front().colour, (Rgb{1, 2, 3}));
    EXPECT_EQ(marks.front().radius, 6);
    EXPECT_EQ(marks.back().colour, (Rgb{4, 5, 6}));
    // Three sample circles and two joining lines fill indices 0 to 4, so index 5 is the circle of
    // the first reference point.
    EXPECT_EQ(marks[5].radius, 6);
}

TEST(MarksOf, APressAddsTheMarksOfWhatItTook) {
    DigitizingState state = stateWithWork();
    struct Case {
        const char* what;
        Edit edit;
        Marks expected;
    };
    // The edits name a series and a row but carry no coordinates set here; the expected positions
    // are those already in the state, as after the press was applied.
    EditChange firstSample;
    firstSample.target = EditTarget::Sample;
    firstSample.series = 1;
    firstSample.index = 1;
    EditChange thirdSample = firstSample;
    thirdSample.index = 3;
    EditChange count;
    count.target = EditTarget::SampleCount;
    count.series = 1;
    // Here a label comes before its circle, the reverse of a redraw. A line appears only with the
    // point that completes a pair, and a change of the count alone draws nothing.
    const Case cases[] = {
        {"the first sample", {{count, firstSample}}, {circle(10, 20, kRed)}},
        {"a later sample",
         {{count, thirdSample}},
         {circle(50, 60, kRed), line(30, 40.5, 50, 60, kRed)}},
        {"an axis's first point",
         referencePointEdit(state, 1, {}),
         {text(100, 400, 0, 10, "Xmin"), circle(100, 400, kBlue)}},
        {"the X axis's second point",
         referencePointEdit(state, 2, {}),
         {text(500, 400, 0, 10, "Xmax"), circle(500, 400, kBlue), line(100, 400, 500, 400, kBlue)}},
        {"the Y axis's second point",
         referencePointEdit(state, 4, {}),
         {text(100, 100, -40, 0, "Ymax"), circle(100, 100, kBlue),
          line(100, 400, 100, 100, kBlue)}},
        {"a count step", {{count}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(marksOfPress(state, c.edit), c.expected);
    }
}

}  // namespace
