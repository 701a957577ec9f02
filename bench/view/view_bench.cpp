// SPDX-License-Identifier: MIT
// The picture area under its view, on the real window under the offscreen
// platform: a 6000 x 4500 picture with 500 samples of the current series,
// repainted after the view moved, after a wheel step of zoom, after one
// more sample, and after a step of resizing the window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <memory>

#include "area_messages.h"
#include "bench_window.h"
#include "main_window.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4500;

void press(QWidget* area, QPointF at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
}

// A picture pixel's place on the curve sampled: across the whole picture.
QPointF curvePoint(int i) {
    return {10 + i * 11.9, kHeight / 2.0 + 2000 * std::sin(i / 40.0)};
}

// Presses at a picture position by moving the view to it first.
void pressAtPicture(PictureBox& area, QPointF at) {
    area.setView({1, {at.x() - 100, at.y() - 100}});
    const ViewPoint origin = area.view().origin;
    press(&area, at - QPointF(origin.x, origin.y));
}

// The window shown, with both axes set and `samples` samples in series 1.
std::unique_ptr<MainWindow> preparedWindow(int samples) {
    auto window = benchMainWindow();
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
        }
    }
    window->showNewPicture(picture);
    window->show();
    // Painting starts once the platform has exposed the window.
    for (int i = 0; i < 1000 && !window->windowHandle()->isExposed(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
    const MainWindowDesign& d = window->design();
    PictureBox& area = *d.picture1;
    d.command3->click();
    pressAtPicture(area, {300, 4200});
    pressAtPicture(area, {5700, 4200});
    d.command4->click();
    pressAtPicture(area, {300, 4200});
    pressAtPicture(area, {300, 300});
    d.command5->click();
    for (int i = 0; i < samples; ++i) {
        pressAtPicture(area, curvePoint(i));
    }
    area.showActualSize();
    area.repaint();
    return window;
}

struct ViewCase {
    double zoom;  // 0: the zoom at which the whole picture fits
    // Two picture positions for the area's centre, taken in turn so that
    // every repaint follows a change of the view.
    QPointF first;
    QPointF second;
};

const ViewCase kViews[] = {
    {1, {412, 304}, {3000, 2250}},
    {1.5, {2000, 1000}, {5900, 4400}},
    {2, {3000, 2250}, {3100, 2300}},
    {4, {5990, 4490}, {3000, 2250}},
    {16, {10, 10}, {3000, 2250}},
    {0, {3000, 2250}, {3000, 2250}},
    // Between the fit and actual size, where the shown part is averaged down.
    {std::sqrt(0.5), {1000, 800}, {5000, 3700}},
    {0.5, {1200, 1000}, {4800, 3500}},
    {0.25, {2000, 1500}, {4000, 3000}},
};

// Repaints the whole area after each move of the view to `view`: the
// picture and the marks rendered for the new view, and shown.
void repaintAfterMoves(benchmark::State& state, PictureBox& area, const ViewCase& view) {
    const double zoom = view.zoom > 0 ? view.zoom : minimumZoom({kWidth, kHeight, 825, 609});
    const auto centred = [&](QPointF at, double shift) {
        return PictureView{zoom, {at.x() - 412.5 / zoom + shift, at.y() - 304.5 / zoom}};
    };
    int turn = 0;
    for (auto _ : state) {
        // At the fit the view cannot move; a fresh picture layer is forced
        // by stepping between the fit and the fit on a hair's other side.
        turn ^= 1;
        area.setView(view.zoom > 0 ? centred(turn ? view.first : view.second, 0)
                                   : PictureView{zoom * (turn ? 1 : 1.0001), {0, 0}});
        area.repaint();
    }
    if (area.view().zoom < zoom * 0.999) {
        state.SkipWithError("the view was not taken");
    }
}

void BM_AreaRepaint(benchmark::State& state) {
    const auto window = preparedWindow(500);
    repaintAfterMoves(state, *window->design().picture1, kViews[state.range(0)]);
}
BENCHMARK(BM_AreaRepaint)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The same with messages over the area: the X axis waiting for its first
// point, and a note long enough to be wrapped, with the pointer over it.
void BM_MessageRepaint(benchmark::State& state) {
    const auto window = preparedWindow(500);
    const MainWindowDesign& d = window->design();
    PictureBox& area = *d.picture1;
    d.command3->click();
    const int note = area.messages().addChannel(AreaMessages::Place::Corner);
    area.messages().post(note,
                         QStringLiteral("The X values grow to the left: the first press was right "
                                        "of the second. If the figure's axis does not run that "
                                        "way, press X-axis and set it again."),
                         AreaMessages::Priority::Note);
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 300), area.mapToGlobal(QPointF(200, 300)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&area, &move);
    if (area.messages().cornerTexts().size() < 2) {
        state.SkipWithError("the messages are not shown");
        return;
    }
    repaintAfterMoves(state, area, kViews[state.range(0)]);
}
BENCHMARK(BM_MessageRepaint)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// A wheel step of zoom at the pointer, from the event to the repainted area,
// in and out over the whole range.
void BM_WheelZoomStep(benchmark::State& state) {
    const auto window = preparedWindow(500);
    PictureBox& area = *window->design().picture1;
    const QPointF at(300, 200);
    int direction = -1;
    for (auto _ : state) {
        const double before = area.view().zoom;
        QWheelEvent event(at, area.mapToGlobal(at), QPoint(), QPoint(0, 120 * direction),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area, &event);
        area.repaint();
        if (area.view().zoom == before) {
            direction = -direction;
        }
    }
}
BENCHMARK(BM_WheelZoomStep)->Unit(benchmark::kMicrosecond);

// One more sample on the zoomed picture: the press in, its marks drawn and
// the rectangles they touch repainted.
void BM_SampleClick(benchmark::State& state) {
    const auto window = preparedWindow(0);
    PictureBox& area = *window->design().picture1;
    area.setView({4, {2000, 2000}});
    area.repaint();
    int i = 0;
    for (auto _ : state) {
        press(&area, QPointF(20 + (i * 7) % 780, 300 + 200 * std::sin(i / 10.0)));
        QApplication::processEvents();
        if (++i == 499) {
            state.PauseTiming();
            window->redrawPicture();
            window->design().command10->click();
            // Back to an empty series, for the next 500.
            while (window->state().sampleCount[0] > 0) {
                window->design().command10->click();
            }
            area.repaint();
            i = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SampleClick)->Unit(benchmark::kMicrosecond);

// One pointer move with the loupe shown on the zoomed picture with 500
// samples: the event in, the readout set, and the loupe (its magnified
// pixels and its notes of what a pixel is worth) repainted where it was and
// where it is.
void BM_LoupeMove(benchmark::State& state) {
    const auto window = preparedWindow(500);
    PictureBox& area = *window->design().picture1;
    area.setView({4, {2000, 2000}});
    area.setLoupeShown(true);
    area.repaint();
    // Across the area's middle, so that the loupe changes corners too.
    const QPointF places[] = {{300, 250}, {301.5, 249.5}, {500, 400}};
    int turn = 0;
    for (auto _ : state) {
        const QPointF at = places[turn = (turn + 1) % 3];
        QMouseEvent move(QEvent::MouseMove, at, area.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&area, &move);
        QApplication::processEvents();
    }
    if (area.loupeNotes().size() != 2) {
        state.SkipWithError("the loupe wrote no notes");
    }
}
BENCHMARK(BM_LoupeMove)->Unit(benchmark::kMicrosecond);

// One step of resizing the window, as a drag of its corner makes them: the
// controls placed for the new size and the whole window repainted, the
// picture fitted again (/0) or at actual size (/1). The steps go from the
// design size to 1920 x 1181 and back, 8 pixels wide and 5 high each.
void BM_ResizeStep(benchmark::State& state) {
    const auto window = preparedWindow(500);
    PictureBox& area = *window->design().picture1;
    const bool fitted = state.range(0) == 0;
    if (fitted) {
        area.showFitted();
    }
    constexpr int kSteps = (1920 - 972) / 8;
    int step = 0;
    int direction = 1;
    for (auto _ : state) {
        step += direction;
        if (step == kSteps || step == 0) {
            direction = -direction;
        }
        window->resize(972 + 8 * step, 690 + 5 * step);
        window->repaint();
    }
    if (area.fitted() != fitted || area.width() != window->width() - 972 + 825) {
        state.SkipWithError("the area did not follow the window");
    }
}
BENCHMARK(BM_ResizeStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
