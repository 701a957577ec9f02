// SPDX-License-Identifier: MIT
// The main window's busiest paths, on the real window under the offscreen
// platform: the redraw of a full series, an undo or redo, and one
// pointer-move readout.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <memory>

#include "bench_window.h"
#include "main_window.h"
#include "picture_box.h"

namespace {

enum class Samples { AlongACurve, Scattered };

// A window with an 825 x 609 picture, both axes set and `samples` samples in
// series 1, ready for the next event. Samples along a curve are what a user
// clicks; scattered ones give the longest connecting lines.
std::unique_ptr<MainWindow> preparedWindow(int samples, Samples kind = Samples::AlongACurve) {
    auto window = benchMainWindow();
    QImage picture(825, 609, QImage::Format_RGB32);
    picture.fill(Qt::white);
    window->showNewPicture(picture);
    const MainWindowDesign& d = window->design();
    QWidget* area = d.picture1;
    const auto press = [area](QPointF at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &event);
    };
    d.command3->click();
    press({100, 400});
    press({500, 400});
    d.command4->click();
    press({100, 400});
    press({100, 100});
    d.command5->click();
    for (int i = 0; i < samples; ++i) {
        press(kind == Samples::AlongACurve ? QPointF(10 + i * 1.6, 300 + 250 * std::sin(i / 40.0))
                                           : QPointF(10.0 + (i * 37) % 800, 10.0 + (i * 53) % 590));
    }
    return window;
}

void BM_RedrawPicture(benchmark::State& state) {
    const auto window = preparedWindow(500);
    for (auto _ : state) {
        window->redrawPicture();
    }
}
BENCHMARK(BM_RedrawPicture)->Unit(benchmark::kMicrosecond);

void BM_RedrawPictureScattered(benchmark::State& state) {
    const auto window = preparedWindow(500, Samples::Scattered);
    for (auto _ : state) {
        window->redrawPicture();
    }
}
BENCHMARK(BM_RedrawPictureScattered)->Unit(benchmark::kMicrosecond);

// Ctrl+Z and Ctrl+Shift+Z in turn on the last of 500 samples: the step
// written back and the picture redrawn.
void BM_UndoRedo(benchmark::State& state) {
    const auto window = preparedWindow(500);
    bool undo = true;
    for (auto _ : state) {
        undo ? window->undoStep() : window->redoStep();
        undo = !undo;
    }
    if (window->state().sampleCount[0] < kMaxSamples - 1) {
        state.SkipWithError("the steps were not undone and redone");
    }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);

// One step of a Ctrl + drag of a sample in the middle of series 1, on a
// 6000 x 4500 picture with 500 samples in each of the seven series.
void BM_DragStep(benchmark::State& state) {
    auto window = benchMainWindow();
    QImage picture(6000, 4500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    window->showNewPicture(picture);
    const MainWindowDesign& d = window->design();
    PictureBox* area = d.picture1;
    // At actual size, where the area's positions are the picture's (a
    // picture this large opens fitted).
    area->showActualSize();
    const auto send = [area](QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, at, area->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(area, &event);
    };
    d.command5->click();
    for (int s = kSeriesCount - 1; s >= 0; --s) {
        d.option1[s]->click();
        for (int i = 0; i < kMaxSamples; ++i) {
            send(QEvent::MouseButtonPress, {10 + i * 1.5, 20.0 + 60 * s + 20 * std::sin(i / 9.0)},
                 Qt::LeftButton, Qt::NoModifier);
        }
    }
    const QPointF grab{10 + 250 * 1.5, 20 + 20 * std::sin(250 / 9.0)};
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::ControlModifier);
    int turn = 0;
    for (auto _ : state) {
        send(QEvent::MouseMove, grab + QPointF(0, (turn ^= 1) != 0 ? 30 : 0), Qt::LeftButton,
             Qt::NoModifier);
    }
    send(QEvent::MouseMove, grab + QPointF(0, 30), Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, grab + QPointF(0, 30), Qt::NoButton, Qt::NoModifier);
    if (std::abs(window->state().samplePixels[251][1] - (grab.y() + 30)) > 1e-9 ||
        window->state().sampleCount[0] != kMaxSamples) {
        state.SkipWithError("the sample was not dragged");
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// Delete with all 500 samples of series 1 selected by a Ctrl + drag: the
// step written and the picture redrawn. Each round is undone untimed.
void BM_DeleteSelected(benchmark::State& state) {
    const auto window = preparedWindow(500);
    QWidget* area = window->design().picture1;
    const auto send = [area](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, area->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::ControlModifier);
        QApplication::sendEvent(area, &event);
    };
    const auto selectAll = [&send] {
        send(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
        send(QEvent::MouseMove, {824, 608}, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {824, 608}, Qt::NoButton);
    };
    for (auto _ : state) {
        state.PauseTiming();
        selectAll();
        if (window->selection().size() != static_cast<std::size_t>(kMaxSamples)) {
            state.SkipWithError("the samples were not selected");
            break;
        }
        state.ResumeTiming();
        window->deleteSelectedSamples();
        state.PauseTiming();
        if (window->state().sampleCount[0] != 0) {
            state.SkipWithError("the samples were not deleted");
            break;
        }
        window->undoStep();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSelected)->Unit(benchmark::kMicrosecond);

void BM_PointerReadout(benchmark::State& state) {
    const auto window = preparedWindow(0);
    QWidget* area = window->design().picture1;
    // Two places in turn, so that both labels change on every move.
    const QPointF places[] = {{300, 250}, {301.5, 249.5}};
    int turn = 0;
    for (auto _ : state) {
        const QPointF at = places[turn ^= 1];
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    }
    if (window->design().label1->text() == "0.00") {
        state.SkipWithError("the readout did not run");
    }
}
BENCHMARK(BM_PointerReadout)->Unit(benchmark::kMicrosecond);

}  // namespace
