// SPDX-License-Identifier: MIT
// The layers of the picture area rendered for a new view below actual size,
// without a window. The picture layer, with the global thread pool limited
// to one thread, as on a machine with a single core: a 6000 x 4500 and a
// 12000 x 9000 picture at the zoom that fits them to the area, at 0.25 and
// at 0.5, the time the CPU time of the whole process. The first rendering
// of a picture just shown at the fit, its reduced copies made on one thread
// or on all. The marks layer: a full series of 500 samples in view, with
// its lines and the axis marks.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <cmath>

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

// A picture just shown at the fit: the reduced copies made and the layer
// rendered from them, the wall time from the picture to its first pixels.
// range(0): the picture; range(1): the pool's threads, 0 for the machine's.
void BM_FirstFit(benchmark::State& state) {
    QThreadPool::globalInstance()->setMaxThreadCount(
        state.range(1) > 0 ? int(state.range(1)) : QThread::idealThreadCount());
    const QImage& shown = picture(int(state.range(0)));
    const double fit = std::min(double(kArea.width()) / shown.width(),
                                double(kArea.height()) / shown.height());
    const LayerFrame frame{{fit, {0, 0}}, kArea, 1};
    for (auto _ : state) {
        PictureLayers layers;
        benchmark::DoNotOptimize(layers.picture(shown, frame, Qt::gray).bits());
    }
}
BENCHMARK(BM_FirstFit)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What the area draws for a full series (circle, then the line from the
// sample before) along a curve over `width` x `height` picture pixels, and
// the four axis points with their texts and lines.
Marks seriesMarks(double width, double height) {
    Marks marks;
    const Rgb red{255, 0, 0};
    const Rgb blue{0, 0, 255};
    ViewPoint before;
    for (int i = 0; i < 500; ++i) {
        const ViewPoint at{width * (0.02 + 0.96 * i / 499.0),
                           height * (0.5 + 0.4 * std::sin(i / 40.0))};
        marks.push_back({Mark::Kind::Circle, at, {}, 4, 2, red, {}});
        if (i > 0) {
            marks.push_back({Mark::Kind::Line, before, at, 0, 2, red, {}});
        }
        before = at;
    }
    const ViewPoint axis[] = {{width * 0.05, height * 0.93},
                              {width * 0.95, height * 0.93},
                              {width * 0.05, height * 0.93},
                              {width * 0.05, height * 0.07}};
    const char* const texts[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    for (int point = 0; point < 4; ++point) {
        marks.push_back({Mark::Kind::Circle, axis[point], {}, 4, 2, blue, {}});
        marks.push_back({Mark::Kind::Text, axis[point],
                         point < 2 ? ViewPoint{0, 10} : ViewPoint{-40, 0}, 0, 2, {}, texts[point]});
    }
    marks.push_back({Mark::Kind::Line, axis[0], axis[1], 0, 2, blue, {}});
    marks.push_back({Mark::Kind::Line, axis[2], axis[3], 0, 2, blue, {}});
    return marks;
}

// The marks layer rendered for a new view of a 6000 x 4500 picture with the
// whole series in view: at the fit (range 0) and at 0.25 and 0.5 (the
// series then drawn over the part of the picture in view).
void BM_MarksRepaint(benchmark::State& state) {
    const double fit = std::min(kArea.width() / 6000.0, kArea.height() / 4500.0);
    const double zoom = state.range(0) > 0 ? state.range(0) / 100.0 : fit;
    const Marks marks = seriesMarks(kArea.width() / zoom, kArea.height() / zoom);
    const MarkStyle style{QFont(), Qt::black};
    PictureLayers layers;
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        const LayerFrame frame{{zoom, {turn ? 0.5 / zoom : 0, 0}}, kArea, 1};
        benchmark::DoNotOptimize(layers.marks(marks, frame, style).bits());
    }
}
BENCHMARK(BM_MarksRepaint)->Arg(0)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
