// SPDX-License-Identifier: MIT
// The Extract window's preview on the real window: from a change of a
// control to the preview shown, on a 4000 x 3000 figure of 600 markers.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

#include <memory>

#include "bench_window.h"
#include "extract_window.h"
#include "main_window.h"

namespace {

// Draws the grid first, so that the discs cover it where they meet. The steps 131 and 97 share no
// factor with 3900 and 2900, so no two discs share a column or a row: disc 0 is centred at (40.3,
// 40.6), disc 30 at (70.3, 50.6). The margin of 40 keeps every disc whole inside the picture.
QImage markerFigure() {
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    for (int x = 100; x < 4000; x += 200) {
        painter.drawLine(x, 0, x, 2999);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(31, 119, 180));
    for (int i = 0; i < 600; ++i) {
        painter.drawEllipse(QPointF(40 + (i * 131) % 3900 + 0.3, 40 + (i * 97) % 2900 + 0.6), 4.5,
                            4.5);
    }
    return picture;
}

// Searches all descendants, not just direct children, and returns the first match, or null if no
// `T` bears the name.
template <typename T>
T* named(QWidget* window, const QString& name) {
    for (T* w : window->findChildren<T*>()) {
        if (w->accessibleName() == name) {
            return w;
        }
    }
    return nullptr;
}

// A tolerance changed in the window, then the events until the count shows.
void BM_ExtractPreviewUpdate(benchmark::State& state) {
    const auto window = benchMainWindow();
    window->showNewPicture(markerFigure());
    window->show();
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_E, Qt::NoModifier, "e");
    QApplication::sendEvent(window.get(), &press);
    QApplication::sendEvent(window.get(), &release);
    auto* extract = window->findChild<ExtractWindow*>();
    if (extract == nullptr) {
        state.SkipWithError("E opened no Extract window");
        return;
    }
    // The accessible names tie this benchmark to the Extract window: a name changed there makes
    // its lookup return null.
    auto* colours = named<QWidget>(extract, "Colours");
    auto* tolerance = named<QSpinBox>(extract, "Colour tolerance");
    auto* count = named<QLabel>(extract, "Count");
    // The blue swatch, once the picture's colours are counted.
    QAbstractButton* blue = nullptr;
    QElapsedTimer waited;
    waited.start();
    // The name #1f77b4 is the discs' brush, (31, 119, 180), in hex. If swatches exist but none has
    // that name, the first one is taken; the count checked at the end shows whether it served.
    while (blue == nullptr && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        blue = named<QAbstractButton>(colours, "#1f77b4");
        if (blue == nullptr) {
            const auto swatches = colours->findChildren<QAbstractButton*>();
            if (!swatches.isEmpty()) {
                blue = swatches.front();
            }
        }
    }
    if (blue == nullptr) {
        state.SkipWithError("no colour swatches");
        return;
    }
    blue->click();
    int turn = 0;
    for (auto _ : state) {
        // Alternates 81 and 80, since a spin box set to the value it already holds signals no
        // change.
        tolerance->setValue(80 + (turn ^= 1));
        while (!count->text().endsWith("markers found")) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    // Checked after the timed loop, so on the last preview only. The space keeps a count such as
    // 6000 from passing.
    if (!count->text().startsWith("600 ")) {
        state.SkipWithError(("the preview found " + count->text()).toStdString().c_str());
    }
}
// Wall-clock time, because the main thread's CPU time would leave out time spent waiting or on
// other threads.
BENCHMARK(BM_ExtractPreviewUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
