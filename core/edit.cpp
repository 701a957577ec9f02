// SPDX-License-Identifier: MIT
#include "edit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

// Builds, applies, reverses and serialises edits of the digitized points. The builder functions
// only read the state and record the old value beside the new one; applyEdit and undoEdit then
// pass each change to writeChange, the one function here that modifies the state. The text form
// takes the same route back: parseEditLine splits a line into changes, and parseChange reads each
// through Words. isValidChange guards both ways in, so a change from a text line and one built in
// memory meet the same limits before they reach an array.
bool isSeries(int series) {
    return series >= 0 && series < kSeriesCount;
}

bool isCount(int count) {
    return count >= 0 && count <= kMaxSamples;
}

bool isFinite(ViewPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Writes one side of a change, the after values or the before values. The validity test comes
// first because the series and index are used as array subscripts below without a further check.
void writeChange(DigitizingState& state, const EditChange& change, bool after) {
    if (!isValidChange(change)) {
        return;
    }
    const ViewPoint p = after ? change.after : change.before;
    switch (change.target) {
        case EditTarget::SampleCount:
            state.sampleCount[change.series] = after ? change.countAfter : change.countBefore;
            break;
        case EditTarget::Sample: {
            auto& cells = state.samplePixels[change.index];
            // A row holds x and y of the series side by side: series 0 uses cells 0 and 1, series
            // 2 uses cells 4 and 5.
            cells[2 * change.series] = p.x;
            cells[2 * change.series + 1] = p.y;
            break;
        }
        case EditTarget::ReferencePoint:
            // Reference points are stored under their own number, 1 to 4, with no shift, unlike
            // the perspective points below.
            state.points.axisPointX[change.index] = p.x;
            state.points.axisPointY[change.index] = p.y;
            break;
        case EditTarget::PerspectivePoint: {
            // Perspective points count from 1 but are stored from 0, so point 6 is points[5].
            PerspectivePoint& point = state.perspective.points[change.index - 1];
            point.px = p.x;
            point.py = p.y;
            state.perspective.set[change.index - 1] =
                after ? change.takenAfter : change.takenBefore;
            break;
        }
    }
}

void appendNumber(std::string& line, double value) {
    std::array<char, 32> text{};
    // The shortest form of a double takes at most 24 characters, so the 32 here suffice. No
    // terminating zero is written; the end comes from written.ptr.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    line += ' ';
    line.append(text.data(), written.ptr);
}

void appendNumber(std::string& line, int value) {
    line += ' ';
    line += std::to_string(value);
}

void appendPoints(std::string& line, const EditChange& change) {
    appendNumber(line, change.before.x);
    appendNumber(line, change.before.y);
    appendNumber(line, change.after.x);
    appendNumber(line, change.after.y);
}

// Reads the words of one change, each preceded by exactly one blank.
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}

    // Takes one blank and the word after it: " 12 7" yields "12" and leaves " 7". Two blanks in a
    // row yield an empty word, which counts as a failure, as does a missing blank.
    bool word(std::string_view& out) {
        if (text_.empty() || text_.front() != ' ') {
            return false;
        }
        text_.remove_prefix(1);
        const std::size_t end = text_.find(' ');
        // For the last word `end` is npos, and substr then takes all that is left.
        out = text_.substr(0, end);
        text_.remove_prefix(out.size());
        return !out.empty();
    }

    template <typename Number>
    bool number(Number& out) {
        std::string_view w;
        if (!word(w)) {
            return false;
        }
        const auto read = std::from_chars(w.data(), w.data() + w.size(), out);
        // The number has to fill the whole word: "12x" would read as 12 but stops before the x and
        // is refused.
        return read.ec == std::errc() && read.ptr == w.data() + w.size();
    }

    bool point(ViewPoint& p) { return number(p.x) && number(p.y); }

    [[nodiscard]] bool atEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

// Reads one change without its separator. Fields are read in the order editLine writes them, and
// the first that fails ends the reading, since the && chain goes no further.
std::optional<EditChange> parseChange(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view target = text.substr(0, blank);
    // The blank after the name stays at the front, because Words expects one before each word.
    Words words(text.substr(blank));
    EditChange change;
    bool read = false;
    if (target == "count") {
        change.target = EditTarget::SampleCount;
        read = words.number(change.series) && words.number(change.countBefore) &&
               words.number(change.countAfter);
        // The text counts series from 1, the record from 0. A 0 in the text becomes -1 here and is
        // refused by isValidChange below.
        --change.series;
    } else if (target == "sample") {
        change.target = EditTarget::Sample;
        read = words.number(change.series) && words.number(change.index) &&
               words.point(change.before) && words.point(change.after);
        --change.series;
    } else if (target == "point") {
        change.target = EditTarget::ReferencePoint;
        read =
            words.number(change.index) && words.point(change.before) && words.point(change.after);
    } else if (target == "perspective") {
        change.target = EditTarget::PerspectivePoint;
        // The flags are read as numbers so that only 0 and 1 pass; a 2 fails the read instead of
        // counting as taken.
        int before = -1;
        int after = -1;
        read = words.number(change.index) && words.point(change.before) &&
               words.point(change.after) && words.number(before) && words.number(after) &&
               (before == 0 || before == 1) && (after == 0 || after == 1);
        change.takenBefore = before == 1;
        change.takenAfter = after == 1;
    }
    // An unknown name leaves `read` false, and words left over fail atEnd. The last test also
    // catches "inf" and "nan", which from_chars accepts as doubles.
    if (!read || !words.atEnd() || !isValidChange(change)) {
        return std::nullopt;
    }
    return change;
}

}  // namespace

bool changesNothing(const EditChange& change) {
    if (change.target == EditTarget::SampleCount) {
        return change.countBefore == change.countAfter;
    }
    const auto same = [](double a, double b) {
        // Comparing the bits keeps 0.0 and -0.0 apart, which == would call equal.
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    return same(change.before.x, change.after.x) && same(change.before.y, change.after.y);
}

EditChange countChange(int series, int before, int after) {
    EditChange change;
    change.target = EditTarget::SampleCount;
    change.series = series;
    change.countBefore = before;
    change.countAfter = after;
    return change;
}

EditChange sampleChange(int series, int row, ViewPoint before, ViewPoint after) {
    EditChange change;
    change.target = EditTarget::Sample;
    change.series = series;
    change.index = row;
    change.before = before;
    change.after = after;
    return change;
}

EditChange referencePointChange(int point, ViewPoint before, ViewPoint after) {
    EditChange change;
    change.target = EditTarget::ReferencePoint;
    change.index = point;
    change.before = before;
    change.after = after;
    return change;
}

std::optional<Edit> addSampleEdit(const DigitizingState& state, ViewPoint at) {
    const int s = state.currentSeries;
    const int n = state.sampleCount[s];
    if (n >= kMaxSamples) {
        return std::nullopt;
    }
    // Rows count from 1, so the new row is n + 1: with 3 samples the count goes from 3 to 4 and
    // row 4 is written.
    return Edit{
        {countChange(s, n, n + 1), sampleChange(s, n + 1, samplePoint(state, s, n + 1), at)}};
}

std::optional<Edit> addSamplesEdit(const DigitizingState& state,
                                   const std::vector<ViewPoint>& points) {
    const int s = state.currentSeries;
    const int n = state.sampleCount[s];
    // With 498 samples and 5 points offered, 2 are taken. A full series or an empty list gives 0
    // and no edit.
    const int taken = std::min(static_cast<int>(points.size()), kMaxSamples - n);
    if (taken <= 0) {
        return std::nullopt;
    }
    Edit edit{{countChange(s, n, n + taken)}};
    for (int i = 0; i < taken; ++i) {
        const int row = n + 1 + i;
        // The state is not changed while the edit is built, so each before value is what the row
        // holds now, even if it lies beyond the count.
        edit.changes.push_back(sampleChange(s, row, samplePoint(state, s, row), points[i]));
    }
    return edit;
}

std::optional<Edit> countStepEdit(const DigitizingState& state, int step) {
    const int s = state.currentSeries;
    const int n = state.sampleCount[s];
    const int after = n + step;
    // isCount comes first, so that rowHoldsSample is asked only about a row that exists: a step up
    // from 500 gives 501 and stops here, a step down from 0 gives -1.
    if (!isCount(after) || (step != 1 && step != -1) ||
        (step == 1 && (n == 0 || !rowHoldsSample(state, s, after)))) {
        return std::nullopt;
    }
    return Edit{{countChange(s, n, after)}};
}

bool rowHoldsSample(const DigitizingState& state, int series, int row) {
    const ViewPoint p = samplePoint(state, series, row);
    return p.x != 0 || p.y != 0;
}

Edit referencePointEdit(const DigitizingState& state, int point, ViewPoint at) {
    // `point` indexes the arrays directly, so it must be 1 to 4 already; isValidChange sees the
    // edit only later.
    const ViewPoint before{state.points.axisPointX[point], state.points.axisPointY[point]};
    return Edit{{referencePointChange(point, before, at)}};
}

Edit perspectivePointEdit(const DigitizingState& state, int point, ViewPoint at) {
    // `point` has to be 1 to 6 here, as it is used as a subscript before any check.
    const PerspectivePoint& now = state.perspective.points[point - 1];
    EditChange change;
    change.target = EditTarget::PerspectivePoint;
    change.index = point;
    change.before = {now.px, now.py};
    change.after = at;
    change.takenBefore = state.perspective.set[point - 1];
    // Placing a point always marks it as taken; undoing brings back the earlier flag along with
    // the position.
    change.takenAfter = true;
    return Edit{{change}};
}

void applyEdit(DigitizingState& state, const Edit& edit) {
    for (const EditChange& change : edit.changes) {
        writeChange(state, change, true);
    }
}

void undoEdit(DigitizingState& state, const Edit& edit) {
    // The order matters when two changes touch the same place: for a to b, then b to c, going
    // backwards ends at a, while going forwards would end at b.
    for (auto change = edit.changes.rbegin(); change != edit.changes.rend(); ++change) {
        writeChange(state, *change, false);
    }
}

// The index of a count change and the series of a point change must be 0. The text form does not
// carry them, so another value would be lost when the line is read back.
bool isValidChange(const EditChange& change) {
    switch (change.target) {
        case EditTarget::SampleCount:
            return isSeries(change.series) && change.index == 0 && isCount(change.countBefore) &&
                   isCount(change.countAfter);
        case EditTarget::Sample:
            return isSeries(change.series) && change.index >= 1 && change.index <= kMaxSamples &&
                   isFinite(change.before) && isFinite(change.after);
        case EditTarget::ReferencePoint:
            return change.series == 0 && change.index >= 1 && change.index <= 4 &&
                   isFinite(change.before) && isFinite(change.after);
        case EditTarget::PerspectivePoint:
            return change.series == 0 && change.index >= 1 && change.index <= kPerspectivePoints &&
                   isFinite(change.before) && isFinite(change.after);
    }
    // Reached only by a target value outside the enumerators.
    return false;
}

// A sample added at (10.5, 20) to the first series, which holds 3, with row 4 still empty, gives
// "count 1 3 4; sample 1 4 0 0 10.5 20". An edit without changes gives an empty line, which
// parseEditLine refuses.
std::string editLine(const Edit& edit) {
    std::string line;
    for (const EditChange& change : edit.changes) {
        if (!line.empty()) {
            line += "; ";
        }
        switch (change.target) {
            case EditTarget::SampleCount:
                line += "count";
                appendNumber(line, change.series + 1);
                appendNumber(line, change.countBefore);
                appendNumber(line, change.countAfter);
                break;
            case EditTarget::Sample:
                line += "sample";
                appendNumber(line, change.series + 1);
                appendNumber(line, change.index);
                appendPoints(line, change);
                break;
            case EditTarget::ReferencePoint:
                line += "point";
                appendNumber(line, change.index);
                appendPoints(line, change);
                break;
            case EditTarget::PerspectivePoint:
                line += "perspective";
                appendNumber(line, change.index);
                appendPoints(line, change);
                appendNumber(line, change.takenBefore ? 1 : 0);
                appendNumber(line, change.takenAfter ? 1 : 0);
                break;
        }
    }
    return line;
}

// One change that cannot be read refuses the whole line, so no partial edit is returned. A
// separator at the end of the line leaves an empty change and is refused too.
std::optional<Edit> parseEditLine(std::string_view line) {
    Edit edit;
    while (true) {
        const std::size_t end = line.find("; ");
        const std::optional<EditChange> change = parseChange(line.substr(0, end));
        if (!change) {
            return std::nullopt;
        }
        edit.changes.push_back(*change);
        if (end == std::string_view::npos) {
            return edit;
        }
        // Skips both characters of the separator, since parseChange expects the name at the very
        // start.
        line.remove_prefix(end + 2);
    }
}
