// SPDX-License-Identifier: MIT
#include <QDateTime>

#include "format_chooser.h"
#include "main_window.h"
#include "message_box.h"
#include "number_format.h"
#include "output_text.h"
#include "preview_window.h"
#include "readout.h"
#include "validation.h"

namespace {

// Reads the clock once and takes every field from that one value, so that a call around midnight
// cannot pair the old date with the new time.
LocalDateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

}  // namespace

void MainWindow::command11Click() {
    // Comes before the validation, so the mode follows the Save button even when the output is
    // then refused.
    followMode(ModeInput::SaveButton);
    tellAxisValuesNeverGiven();
    // With the perspective in use the two-point axes are not needed.
    const OutputValidation validation = activeMap(state_)
                                            ? OutputValidation{1, {}}
                                            : validateForOutput(state_.settings, state_.points);
    // Result 0 refuses the output and carries the reason; the 1 filled in above for an active map
    // always passes.
    if (validation.result == 0) {
        showMessage(this, QString::fromStdString(validation.message));
        return;
    }
    showPreview(this, buildOutputText(state_, localNow()));
}

void MainWindow::label1Click() {
    noteChange();
    state_.settings.XDataForm = chooseFormat(this, state_.settings.XDataForm);
    // Shows the pattern of the form just stored, the same one buildOutputText applies to the X
    // values.
    design_.label1->setText(QString::fromStdString(formatPattern(state_.settings.XDataForm)));
    followCalibration();
}

void MainWindow::label2Click() {
    noteChange();
    state_.settings.YDataForm = chooseFormat(this, state_.settings.YDataForm);
    design_.label2->setText(QString::fromStdString(formatPattern(state_.settings.YDataForm)));
    followCalibration();
}
