// SPDX-License-Identifier: MIT
// The loupe's notes: what one picture pixel is worth at the position it
// looks at, on each calibrated axis, through the values the readout gives.

#include <QCoreApplication>

#include "main_window.h"
#include "pixel_worth.h"
#include "readout.h"

namespace {

QString worthNote(const char* axis, const AxisPixelWorth& worth) {
    const QString amount = QString::fromStdString(significantText(
        worth.kind == AxisPixelWorth::Kind::Relative ? 100 * worth.amount : worth.amount));
    if (worth.kind == AxisPixelWorth::Kind::Relative) {
        return QCoreApplication::translate("vardelk", "Δ%1 ±%2 % per pixel")
            .arg(QLatin1String(axis), amount);
    }
    return QCoreApplication::translate("vardelk", "Δ%1 %2 per pixel")
        .arg(QLatin1String(axis), amount);
}

}  // namespace

void MainWindow::connectPixelWorth() {
    design_.picture1->setLoupeNotes([this](QPointF position) {
        const std::optional<PerspectiveMap> map = activeMap(state_);
        const PixelWorth worth =
            pixelWorth(gridMap(map ? &*map : nullptr, state_.settings, state_.points), position.x(),
                       position.y());
        QStringList notes;
        if (worth.x.kind != AxisPixelWorth::Kind::None) {
            notes << worthNote("X", worth.x);
        }
        if (worth.y.kind != AxisPixelWorth::Kind::None) {
            notes << worthNote("Y", worth.y);
        }
        return notes;
    });
}
