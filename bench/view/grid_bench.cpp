// SPDX-License-Identifier: MIT
// The calibration grid painted over an 825 x 609 area onto a 6000 x 4500
// picture, lines and labels computed afresh as at every repaint: a scan
// turned by 2 degrees with a linear X axis and a logarithmic Y axis, at the
// zoom that fits the picture (/0), 1 (/1), 4 (/4) and 16 (/16).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "calibration_grid_overlay.h"
#include "number_format.h"

namespace {

const QSize kArea(825, 609);
const QSize kPicture(6000, 4500);

void BM_GridRepaint(benchmark::State& state) {
    const double turn = 2 * M_PI / 180;
    ReferencePoints points;
    points.axisPointX[1] = 300, points.axisPointY[1] = 4200;
    points.axisPointX[2] = 300 + 5400 * std::cos(turn);
    points.axisPointY[2] = 4200 + 5400 * std::sin(turn);
    points.axisPointX[3] = 300, points.axisPointY[3] = 4200;
    points.axisPointX[4] = 300 + 3900 * std::sin(turn);
    points.axisPointY[4] = 4200 - 3900 * std::cos(turn);
    const AxisSettings settings{0, 100, 1, 1e5, 3, 8, 0, 1};
    CalibrationGridOverlay grid;
    grid.setShown(true);
    (void)grid.setCalibration({gridMap(nullptr, settings, points), formatPattern(3),
                               formatPattern(8)});
    OverlayScene scene;
    scene.area = kArea;
    scene.picture = kPicture;
    const double zoom = state.range(0) == 0 ? double(kArea.width()) / kPicture.width()
                                            : double(state.range(0));
    scene.view = {zoom, {2000, 1500}};
    QImage screen(kArea, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&screen);
        grid.paint(painter, scene);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_GridRepaint)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
