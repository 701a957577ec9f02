// SPDX-License-Identifier: MIT
// The picture layer of the picture area rendered for a new view below
// actual size, without a window and with the global thread pool limited to
// one thread, as on a machine with a single core: a 6000 x 4500 and a
// 12000 x 9000 picture at the zoom that fits them to the area, at 0.25 and
// at 0.5. The time is the CPU time of the whole process.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QThreadPool>

#include "picture_layers.h"

namespace {

const QSize kArea(825, 609);

QImage plot(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Thin grid lines over a gradient: what a reduction must not lose.
            const bool ink = x % 37 == 0 || y % 41 == 0;
            line[x] = ink ? qRgb(0, 0, 0) : qRgb(x % 256, y % 256, 200);
        }
    }
    return picture;
}

const QImage& picture(int which) {
    static const QImage pictures[] = {plot(6000, 4500), plot(12000, 9000)};
    return pictures[which];
}

// range(0): the picture (0: 6000 x 4500, 1: 12000 x 9000); range(1): the
// zoom in hundredths, 0 for the fit.
void BM_ReducedRepaint(benchmark::State& state) {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const QImage& shown = picture(int(state.range(0)));
    const double fit = std::min(double(kArea.width()) / shown.width(),
                                double(kArea.height()) / shown.height());
    const double zoom = state.range(1) > 0 ? state.range(1) / 100.0 : fit;
    PictureLayers layers;
    const auto frame = [&](double shift) {
        return LayerFrame{{zoom, {shown.width() / 3.0 + shift, shown.height() / 3.0}}, kArea, 1};
    };
    // The reduced copies are made once per picture, before the views are timed.
    (void)layers.picture(shown, frame(0), Qt::gray, true);
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        benchmark::DoNotOptimize(layers.picture(shown, frame(turn ? 7.5 / zoom : 0), Qt::gray).bits());
    }
}
BENCHMARK(BM_ReducedRepaint)
    ->ArgsProduct({{0, 1}, {0, 25, 50}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
