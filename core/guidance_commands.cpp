// SPDX-License-Identifier: MIT
// What the main window tells while it is used, in the picture area's
// messages (area_messages.h): what the next press takes while an axis waits
// for its points, the series and its count while sampling, an axis pressed
// the wrong way round, and axis values never given on Save. It only tells:
// nothing of this changes the work, the output or what a press does.

#include <QCoreApplication>

#include "area_messages.h"
#include "axis_direction.h"
#include "main_window.h"

namespace {

// How long a count and a note stay.
constexpr int kCountMilliseconds = 2000;
constexpr int kNoteMilliseconds = 10000;

// What a press takes next while reference point `point` (1 to 4) is awaited.
QString awaitedPointText(int point) {
    switch (point) {
        case 1:
            return QCoreApplication::translate(
                "vardelk", "X axis: press on the point of the first value (1 of 2)");
        case 2:
            return QCoreApplication::translate(
                "vardelk", "X axis: press on the point of the second value (2 of 2)");
        case 3:
            return QCoreApplication::translate(
                "vardelk", "Y axis: press on the point of the first value (1 of 2)");
        default:
            return QCoreApplication::translate(
                "vardelk", "Y axis: press on the point of the second value (2 of 2)");
    }
}

QString backwardsText(Axis axis) {
    return axis == Axis::X
               ? QCoreApplication::translate(
                     "vardelk",
                     "The X values grow to the left: the first press was right of the second. "
                     "If the figure's axis does not run that way, press X-axis and set it again.")
               : QCoreApplication::translate(
                     "vardelk",
                     "The Y values grow downwards: the first press was above the second. "
                     "If the figure's axis does not run that way, press Y-axis and set it again.");
}

// A button that looks pressed while its axis waits; otherwise a plain button
// again, exactly as the design has it.
void showArmed(QPushButton* button, bool armed) {
    if (armed) {
        button->setCheckable(true);
    }
    button->setChecked(armed);
    button->setCheckable(armed);
}

}  // namespace

void MainWindow::connectGuidance() {
    AreaMessages& messages = design_.picture1->messages();
    guideChannel_ = messages.addChannel(AreaMessages::Place::Corner);
    noteChannel_ = messages.addChannel(AreaMessages::Place::Corner);
    TextBox* const boxes[] = {design_.text1, design_.text2, design_.text3, design_.text4};
    for (int box = 0; box < 4; ++box) {
        // Typed by the user, not written by the program.
        connect(boxes[box], &QLineEdit::textEdited, this,
                [this, box] { axisValuesTyped_[box / 2] = true; });
    }
    addWindowKey(QKeySequence(Qt::Key_H), [this] {
        PictureBox& area = *design_.picture1;
        area.instructionsShown() ? area.hideInstructions() : area.showInstructions();
    });
}

void MainWindow::showGuidance() {
    AreaMessages& messages = design_.picture1->messages();
    const std::string& mode = state_.interactionMode;
    const PressMeaning press = pressMeaning(mode);
    const int point = press.takes == PressTakes::ReferencePoint ? press.point : 0;
    showArmed(design_.command3, point == 1 || point == 2);
    showArmed(design_.command4, point == 3 || point == 4);
    if (point != 0) {
        if (point == 1 || point == 3) {
            // The axis is set again: what was told of it before is past.
            messages.withdraw(noteChannel_);
        }
        messages.post(guideChannel_, awaitedPointText(point),
                      AreaMessages::Priority::Instruction);
    } else if (press.takes == PressTakes::Sample) {
        if (guidedMode_ != mode) {
            showSeriesCount(state_.currentSeries);
        }
    } else {
        messages.withdraw(guideChannel_);
    }
    guidedMode_ = mode;
}

void MainWindow::showSeriesCount(int series) {
    if (pressMeaning(state_.interactionMode).takes != PressTakes::Sample ||
        series != state_.currentSeries) {
        return;
    }
    const std::string& name = state_.seriesName[series];
    const QString shownName = name.empty()
                                  ? QCoreApplication::translate("vardelk", "Series %1").arg(series + 1)
                                  : QString::fromStdString(name);
    const int count = state_.sampleCount[series];
    const QString text = count == 1
                             ? QCoreApplication::translate("vardelk", "%1: 1 point").arg(shownName)
                             : QCoreApplication::translate("vardelk", "%1: %2 points")
                                   .arg(shownName)
                                   .arg(count);
    design_.picture1->messages().post(guideChannel_, text, AreaMessages::Priority::Passing,
                                      kCountMilliseconds);
}

void MainWindow::tellAxisDirection(int point) {
    const Axis axis = point <= 2 ? Axis::X : Axis::Y;
    if (axisRunsBackwards(state_.points, axis)) {
        design_.picture1->messages().post(noteChannel_, backwardsText(axis),
                                          AreaMessages::Priority::Note, kNoteMilliseconds);
    }
}

void MainWindow::tellAxisValuesNeverGiven() {
    const AxisSettings& s = state_.settings;
    const bool x = !axisValuesTyped_[0] && s.XaxisMin == 0 && s.XaxisMax == 1;
    const bool y = !axisValuesTyped_[1] && s.YaxisMin == 0 && s.YaxisMax == 1;
    AreaMessages& messages = design_.picture1->messages();
    if (!x && !y) {
        // A note of an earlier Save is past.
        messages.withdraw(noteChannel_);
        return;
    }
    const QString text =
        x && y ? QCoreApplication::translate("vardelk",
                                             "The X and Y axes still have their start values 0 "
                                             "and 1: type the figure's values into their boxes.")
        : x    ? QCoreApplication::translate("vardelk",
                                             "The X axis still has its start values 0 and 1: "
                                             "type the figure's values into its boxes.")
               : QCoreApplication::translate("vardelk",
                                             "The Y axis still has its start values 0 and 1: "
                                             "type the figure's values into its boxes.");
    messages.post(noteChannel_, text, AreaMessages::Priority::Note, kNoteMilliseconds);
}
