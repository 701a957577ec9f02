// SPDX-License-Identifier: MIT
// A click on the picture with recovery on, against the same click with it
// off: the click itself only notes that a record is due, so it stays at its
// floor. The record that follows (the change found and handed to the
// journal's thread) is measured on its own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "bench_window.h"
#include "main_window.h"

namespace {

void click(QWidget* area, QPointF at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &event);
    }
}

// A sampling window on an 825 x 609 picture, recording to a journal when
// `recovery` is set.
std::unique_ptr<MainWindow> samplingWindow(bool recovery, QTemporaryDir& folder) {
    auto window = benchMainWindow();
    QImage picture(825, 609, QImage::Format_RGB32);
    picture.fill(Qt::white);
    window->showNewPicture(picture);
    if (recovery) {
        window->startRecovery(folder.path().toStdString());
        window->waitForRecords();
    }
    window->design().command5->click();
    return window;
}

// Clicks along a curve; a fresh picture every 450 clicks, outside the time,
// keeps the series below its 500 samples.
void clickLoop(benchmark::State& state, MainWindow& window, bool record) {
    QWidget* area = window.design().picture1;
    int n = 0;
    for (auto _ : state) {
        click(area, QPointF(10 + (n % 450) * 1.7, 300 + 0.37 * (n % 450)));
        if (record) {
            window.recordChanges();
        }
        if (++n % 450 == 0) {
            state.PauseTiming();
            QImage picture(825, 609, QImage::Format_RGB32);
            picture.fill(Qt::white);
            window.showNewPicture(picture);
            // The new picture's record is made on the journal's thread;
            // it is done before the clicks go on, as it is long before a
            // user's next click.
            window.recordChanges();
            window.waitForRecords();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

void BM_SampleClick(benchmark::State& state) {
    QTemporaryDir folder;
    const auto window = samplingWindow(state.range(0) != 0, folder);
    clickLoop(state, *window, false);
}
BENCHMARK(BM_SampleClick)->Arg(0)->Arg(1)->Iterations(9000)->Unit(benchmark::kMicrosecond);

void BM_SampleClickRecorded(benchmark::State& state) {
    QTemporaryDir folder;
    const auto window = samplingWindow(true, folder);
    clickLoop(state, *window, true);
}
BENCHMARK(BM_SampleClickRecorded)->Iterations(9000)->Unit(benchmark::kMicrosecond);

}  // namespace
