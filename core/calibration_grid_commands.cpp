// SPDX-License-Identifier: MIT
// The calibration grid over the picture (key G): drawn from the values the
// readout and the table use, the perspective map while it is in use.

#include <memory>

#include "calibration_grid_overlay.h"
#include "main_window.h"
#include "number_format.h"
#include "readout.h"

void MainWindow::connectGridKey() {
    auto overlay = std::make_unique<CalibrationGridOverlay>();
    grid_ = overlay.get();
    design_.picture1->addOverlay(std::move(overlay), PictureOverlays::Place::Beneath);
    addWindowKey(QKeySequence(Qt::Key_G), [this] {
        grid_->setShown(!grid_->shown());
        followCalibration();
        design_.picture1->update();
    });
}

void MainWindow::followCalibration() {
    design_.picture1->updateLoupe();
    if (grid_ == nullptr || !grid_->shown()) {
        return;
    }
    const std::optional<PerspectiveMap> map = activeMap(state_);
    const bool changed = grid_->setCalibration(
        {gridMap(map ? &*map : nullptr, state_.settings, state_.points),
         formatPattern(state_.settings.XDataForm), formatPattern(state_.settings.YDataForm)});
    if (changed) {
        design_.picture1->update();
    }
}
