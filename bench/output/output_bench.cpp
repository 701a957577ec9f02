// SPDX-License-Identifier: MIT
// The output table, the preview that shows it, and pictures arriving through
// the program's loading step, under the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "main_window.h"
#include "output_text.h"
#include "preview_window.h"

namespace {

// Seven ticked, named series of 500 samples each on a calibrated picture.
DigitizingState fullState() {
    DigitizingState state;
    state.headerText = "Benchmark graph";
    state.settings.XaxisMin = 0;
    state.settings.XaxisMax = 100;
    state.settings.YaxisMin = 1;
    state.settings.YaxisMax = 1000;
    state.settings.YLogFlag = 1;
    state.settings.XDataForm = 2;
    state.settings.YDataForm = 8;
    state.points.axisPointX = {0, 50, 750, 50, 50, 0, 0};
    state.points.axisPointY = {0, 550, 550, 550, 50, 0, 0};
    for (int s = 0; s < kSeriesCount; ++s) {
        state.seriesSaveFlag[s] = 1;
        state.seriesName[s] = "series " + std::to_string(s + 1);
        state.sampleCount[s] = kMaxSamples;
        for (int p = 1; p <= kMaxSamples; ++p) {
            state.samplePixels[p][2 * s] = 50 + 1.4 * p + 0.1 * s;
            state.samplePixels[p][2 * s + 1] = 550 - 0.9 * p - 3.3 * s;
        }
    }
    return state;
}

const LocalDateTime kNow{2024, 5, 17, 14, 3, 9};

void BM_BuildOutputText(benchmark::State& bench) {
    const DigitizingState state = fullState();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(buildOutputText(state, kNow));
    }
}
BENCHMARK(BM_BuildOutputText)->Unit(benchmark::kMillisecond);

// A new preview for every output: created, given the full table, shown and painted.
void BM_PreviewFullTable(benchmark::State& bench) {
    const QString text = QString::fromStdString(buildOutputText(fullState(), kNow));
    for (auto _ : bench) {
        PreviewWindow preview;
        preview.setOutputText(text);
        preview.show();
        preview.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PreviewFullTable)->Unit(benchmark::kMillisecond);

QTemporaryDir& pictureFolder() {
    static QTemporaryDir folder;
    return folder;
}

// A BMP file of width x (3/4 width) pixels with something on it, made once.
QString bmpFile(int width) {
    const QString path = pictureFolder().filePath(QStringLiteral("graph%1.bmp").arg(width));
    if (!QFile::exists(path)) {
        QImage picture(width, width * 3 / 4, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
            }
        }
        picture.save(path, "BMP");
    }
    return path;
}

void BM_QImageReaderAlone(benchmark::State& bench) {
    const QString path = bmpFile(int(bench.range(0)));
    for (auto _ : bench) {
        QImageReader reader(path);
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_QImageReaderAlone)->Arg(800)->Arg(4000)->Unit(benchmark::kMillisecond);

// The whole load: read and check the file, put it into both picture areas and
// reset the state, as "&BMP File" does after its dialog.
void BM_LoadPictureFile(benchmark::State& bench) {
    const QString path = bmpFile(int(bench.range(0)));
    static QTemporaryDir settingsFolder;
    StartupData start;
    start.programVersion = 1.11;
    MainWindow window(start,
                      std::filesystem::path(settingsFolder.path().toStdString()) / "win.ini");
    for (auto _ : bench) {
        if (!window.loadPictureFile(path)) {
            bench.SkipWithError("the picture did not load");
            break;
        }
    }
}
BENCHMARK(BM_LoadPictureFile)->Arg(800)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
