// SPDX-License-Identifier: MIT
// What happens on the picture area: the clicks that take reference points and
// samples, the marks drawn for them, the live readout, and the redraw with
// undo and redo.

#include <QApplication>

#include "main_window.h"
#include "pointers.h"
#include "readout.h"

namespace {

const char* const kReferenceTexts[] = {"", "Xmin", "Xmax", "Ymin", "Ymax"};

// Where the text of reference point `point` starts, in screen pixels from the
// point, so that it keeps its place beside the mark at every zoom: below the
// point for the X axis, to the left of it for the Y axis.
ViewPoint referenceTextOffset(int point) {
    return point <= 2 ? ViewPoint{0, 10} : ViewPoint{-40, 0};
}

Mark circle(ViewPoint centre, const DigitizingState& state, const Rgb& colour) {
    Mark mark;
    mark.kind = Mark::Kind::Circle;
    mark.at = centre;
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

ViewPoint samplePosition(const DigitizingState& state, int series, int sample) {
    const auto& row = state.samplePixels[std::size_t(sample)];
    return {row[std::size_t(2 * series)], row[std::size_t(2 * series + 1)]};
}

ViewPoint referencePosition(const DigitizingState& state, int point) {
    return {state.points.axisPointX[std::size_t(point)], state.points.axisPointY[std::size_t(point)]};
}

Mark sampleMark(const DigitizingState& state, int series, int sample) {
    return circle(samplePosition(state, series, sample), state, state.sampleMarkColour);
}

Mark connection(const DigitizingState& state, int series, int sample) {
    return line(samplePosition(state, series, sample - 1), samplePosition(state, series, sample),
                state.sampleMarkColour);
}

Mark referenceMark(const DigitizingState& state, int point) {
    return circle(referencePosition(state, point), state, state.axisMarkColour);
}

Mark referenceText(const DigitizingState& state, int point) {
    Mark mark;
    mark.kind = Mark::Kind::Text;
    mark.at = referencePosition(state, point);
    mark.to = referenceTextOffset(point);
    mark.text = kReferenceTexts[point];
    return mark;
}

Mark axisLine(const DigitizingState& state, int from, int to) {
    return line(referencePosition(state, from), referencePosition(state, to), state.axisMarkColour);
}

}  // namespace

void MainWindow::picture1MouseDown(QPointF position) {
    const double x = position.x();
    const double y = position.y();
    std::string& mode = state_.interactionMode;
    const int s = state_.currentSeries;
    if (mode == "D" && state_.sampleCount[s] >= kMaxSamples) {
        // The store has no row beyond the last; the click is refused.
        QApplication::beep();
        return;
    }
    ReferencePoints& p = state_.points;
    if (mode == "D") {
        const int n = ++state_.sampleCount[s];
        showCount(s);
        state_.samplePixels[n][2 * s] = x;
        state_.samplePixels[n][2 * s + 1] = y;
        Marks added{sampleMark(state_, s, n)};
        if (n != 1) {
            added.push_back(connection(state_, s, n));
        }
        design_.picture1->appendMarks(added);
        return;
    }
    int point = 0;
    if (mode == "X") {
        point = 1;
    } else if (mode == "X2") {
        point = 2;
    } else if (mode == "Y") {
        point = 3;
    } else if (mode == "Y2") {
        point = 4;
    } else {
        return;
    }
    p.axisPointX[point] = x;
    p.axisPointY[point] = y;
    Marks added{referenceText(state_, point), referenceMark(state_, point)};
    switch (point) {
        case 1:
            mode = "X2";
            break;
        case 3:
            mode = "Y2";
            break;
        default:
            added.push_back(axisLine(state_, point - 1, point));
            mode.clear();
            setPicturePointer();
            break;
    }
    design_.picture1->appendMarks(added);
}

void MainWindow::picture1MouseMove(QPointF position) {
    const std::optional<ReadoutTexts> readout = pointerReadout(state_, position.x(), position.y());
    if (!readout) {
        return;
    }
    design_.label1->setText(QString::fromStdString(readout->x));
    design_.label2->setText(QString::fromStdString(readout->y));
}

void MainWindow::redrawPicture() {
    BusyPointer busy;
    PictureBox& picture = *design_.picture1;
    // Back to the clean picture (an empty area before the first picture).
    picture.setPictureFrom(*design_.picture2);
    const int s = state_.currentSeries;
    const int n = state_.sampleCount[s];
    Marks marks;
    if (n > 0) {
        marks.push_back(sampleMark(state_, s, 1));
    }
    for (int i = 2; i <= n; ++i) {
        marks.push_back(sampleMark(state_, s, i));
        marks.push_back(connection(state_, s, i));
    }
    // Unset points lie at the corner and are drawn there like the others.
    for (int point = 1; point <= 4; ++point) {
        marks.push_back(referenceMark(state_, point));
        marks.push_back(referenceText(state_, point));
    }
    marks.push_back(axisLine(state_, 1, 2));
    marks.push_back(axisLine(state_, 3, 4));
    picture.setMarks(marks);
}

void MainWindow::undoSample() {
    BusyPointer busy;
    const int s = state_.currentSeries;
    if (state_.sampleCount[s] > 0) {
        --state_.sampleCount[s];
    }
    showCount(s);
    redrawPicture();
}

void MainWindow::redoSample() {
    BusyPointer busy;
    const int s = state_.currentSeries;
    // A series at 0 has nothing to bring back; one at the limit has no row for it.
    if (state_.sampleCount[s] >= kMaxSamples) {
        QApplication::beep();
    } else if (state_.sampleCount[s] > 0) {
        ++state_.sampleCount[s];
    }
    showCount(s);
    redrawPicture();
}
