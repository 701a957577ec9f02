// SPDX-License-Identifier: MIT
// What happens on the picture area: the clicks that take reference points and
// samples, the marks drawn for them, the live readout, and the redraw with
// undo and redo.

#include <QApplication>

#include "main_window.h"
#include "pointers.h"
#include "readout.h"

namespace {

QColor toColour(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

const char* const kReferenceTexts[] = {"", "Xmin", "Xmax", "Ymin", "Ymax"};

// Where the text of reference point `point` starts, in screen pixels from the
// point, so that it keeps its place beside the mark at every zoom: below the
// point for the X axis, to the left of it for the Y axis.
QPointF referenceTextOffset(int point) {
    return point <= 2 ? QPointF(0, 10) : QPointF(-40, 0);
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
        drawSampleMark(s, n);
        if (n != 1) {
            drawConnection(s, n);
        }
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
    writeReferenceText(point);
    drawReferenceMark(point);
    switch (point) {
        case 1:
            mode = "X2";
            break;
        case 3:
            mode = "Y2";
            break;
        default:
            drawAxisLine(point - 1, point);
            mode.clear();
            setPicturePointer();
            break;
    }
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
    if (n > 0) {
        drawSampleMark(s, 1);
    }
    for (int i = 2; i <= n; ++i) {
        drawSampleMark(s, i);
        drawConnection(s, i);
    }
    // Unset points lie at the corner and are drawn there like the others.
    for (int point = 1; point <= 4; ++point) {
        drawReferenceMark(point);
        writeReferenceText(point);
    }
    drawAxisLine(1, 2);
    drawAxisLine(3, 4);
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

void MainWindow::drawSampleMark(int series, int sample) {
    const auto& row = state_.samplePixels[sample];
    design_.picture1->drawCircle(QPointF(row[2 * series], row[2 * series + 1]), state_.markRadius,
                                 toColour(state_.sampleMarkColour));
}

void MainWindow::drawConnection(int series, int sample) {
    const auto& from = state_.samplePixels[sample - 1];
    const auto& to = state_.samplePixels[sample];
    design_.picture1->drawLine(QPointF(from[2 * series], from[2 * series + 1]),
                               QPointF(to[2 * series], to[2 * series + 1]),
                               toColour(state_.sampleMarkColour));
}

void MainWindow::drawReferenceMark(int point) {
    design_.picture1->drawCircle(
        QPointF(state_.points.axisPointX[point], state_.points.axisPointY[point]),
        state_.markRadius, toColour(state_.axisMarkColour));
}

void MainWindow::writeReferenceText(int point) {
    PictureBox& picture = *design_.picture1;
    picture.setTextPosition(
        QPointF(state_.points.axisPointX[point], state_.points.axisPointY[point]),
        referenceTextOffset(point));
    picture.writeText(QString::fromLatin1(kReferenceTexts[point]));
}

void MainWindow::drawAxisLine(int from, int to) {
    const ReferencePoints& p = state_.points;
    design_.picture1->drawLine(QPointF(p.axisPointX[from], p.axisPointY[from]),
                               QPointF(p.axisPointX[to], p.axisPointY[to]),
                               toColour(state_.axisMarkColour));
}
