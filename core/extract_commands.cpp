// SPDX-License-Identifier: MIT
// The Extract window (key E): the settings it shows, the presses it asks
// for, the preview worked out off the GUI thread, and "Add to series".

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

#include "curve_trace.h"
#include "edit.h"
#include "extract_window.h"
#include "extract_window_place.h"
#include "extraction_area.h"
#include "grid_lines.h"
#include "main_window.h"
#include "marker_extraction.h"
#include "picture_colours.h"
#include "pixel_view.h"
#include "series_order.h"

namespace {

// The picture as the analysis reads it: 32 bits a pixel.
QImage analysisPicture(const QImage& picture) {
    // A picture that has 32 bits already is returned as it is, sharing its pixels; others are
    // converted, since pixelsOf reads whole 32-bit words.
    if (picture.depth() == 32) {
        return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

PixelView pixelsOf(const QImage& picture) {
    // The third value is the row stride in pixels rather than bytes. The view only points into the
    // picture, which must outlive it and have 32 bits a pixel.
    return {picture.width(), picture.height(), picture.bytesPerLine() / 4,
            reinterpret_cast<const std::uint32_t*>(picture.constBits())};
}

Rgb colourAt(const QImage& picture, ViewPoint at) {
    // Rounds to the nearest pixel and keeps it inside: at a width of 100, x = 99.7 rounds to 100
    // and becomes 99. The picture must not be null, or the range for clamp would be upside down.
    const int x = std::clamp(static_cast<int>(std::lround(at.x)), 0, picture.width() - 1);
    const int y = std::clamp(static_cast<int>(std::lround(at.y)), 0, picture.height() - 1);
    const QRgb c = picture.pixel(x, y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

// Calls `changed`, once the events of a change have all come, after the
// watched objects moved or changed size.
class SurroundingsWatch : public QObject {
public:
    SurroundingsWatch(QObject* owner, std::function<void()> changed)
        : QObject(owner), changed_(std::move(changed)) {
        timer_.setSingleShot(true);
        // A zero interval fires once the event loop has handled what is waiting, so a burst of
        // moves and resizes ends in one call.
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { changed_(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            timer_.start();
        }
        // The base filter lets the event through, so the watched object still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
    QTimer timer_;
};

}  // namespace

void MainWindow::connectExtractKey() {
    addWindowKey(QKeySequence(Qt::Key_E), [this] {
        if (extractWindow_ != nullptr && extractWindow_->isVisible()) {
            extractWindow_->hide();
        } else {
            openExtractWindow();
        }
    });
}

void MainWindow::openExtractWindow() {
    if (!extraction_) {
        extraction_.emplace();
    }
    // The pool, overlays and connections are made on the first opening only. Closing hides the
    // window, and repeating this part would connect every signal a second time.
    if (extractWindow_ == nullptr) {
        extractPool_ = std::make_unique<QThreadPool>();
        // With two threads, the colour count and a preview can run side by side.
        extractPool_->setMaxThreadCount(2);
        // The overlays are handed these same pointers, so later code changes the contents in place
        // and does not put new objects into the members.
        extractPreview_ = std::make_shared<std::vector<ViewPoint>>();
        extractAreas_ = std::make_shared<ExtractAreaMarks>();
        PictureBox* area = design_.picture1;
        area->addOverlay(makeExtractAreaOverlay(extractAreas_));
        area->addOverlay(makeExtractPreviewOverlay(extractPreview_));
        area->addPressTool([this](PicturePress& press) { return extractPress(press); });
        connect(area, &PictureBox::pointerMoved, this,
                [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
                    dragExtractArea(position);
                });
        connect(area, &PictureBox::buttonUp, this,
                [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF position) {
                    if (button == Qt::LeftButton) {
                        releaseExtractArea(position);
                    }
                });
        extractWindow_ = new ExtractWindow(this);
        ExtractWindow* w = extractWindow_;
        connect(w, &ExtractWindow::pressAsked, this, [this](ExtractPress press) {
            // A newly asked press replaces the one still waited for, and an area begun for the old
            // one is dropped.
            extractWaiting_ = press;
            areaFrom_.reset();
            showExtract();
        });
        connect(w, &ExtractWindow::clearAreasClicked, this, [this] {
            areaFrom_.reset();
            changeExtraction([](ExtractionSettings& s) {
                s.limitAreas.clear();
                s.excludeAreas.clear();
            });
        });
        connect(w, &ExtractWindow::toleranceEdited, this, [this](int t) {
            changeExtraction([t](ExtractionSettings& s) { s.tolerance = t; });
        });
        connect(w, &ExtractWindow::colourChosen, this, [this](Rgb c) {
            changeExtraction([c](ExtractionSettings& s) {
                // A chosen colour drops the marker picked as template, as a colour picked in the
                // picture does; picking a template leaves the colour as it is.
                s.colour = c;
                s.templateAt.reset();
            });
        });
        connect(w, &ExtractWindow::targetChosen, this, [this](ExtractionSettings::Target what) {
            changeExtraction([what](ExtractionSettings& s) { s.what = what; });
        });
        connect(w, &ExtractWindow::spacingEdited, this, [this](double d) {
            changeExtraction([d](ExtractionSettings& s) { s.spacing = d; });
        });
        connect(w, &ExtractWindow::gapEdited, this,
                [this](double d) { changeExtraction([d](ExtractionSettings& s) { s.gap = d; }); });
        connect(w, &ExtractWindow::addClicked, this, &MainWindow::extractAddClick);
        connect(w, &ExtractWindow::hidden, this, [this] {
            extractWaiting_ = ExtractPress::None;
            areaFrom_.reset();
            // The stop request ends a running search early; the raised run number makes a result
            // that is already queued for this thread count as outdated. Without the second, the
            // preview could reappear after the window is hidden.
            extractStop_.request_stop();
            ++extractRun_;
            extractPreview_->clear();
            extractBusy_ = false;
            showExtractAreas();
            design_.picture1->update();
        });
        // The main window's frame or its picture area moved or changed size:
        // an open window that the user has not moved goes where it covers
        // the least of the area again, once the change is complete.
        auto* watch = new SurroundingsWatch(this, [this] {
            if (extractWindow_->isVisible()) {
                placeExtractWindow();
            }
        });
        installEventFilter(watch);
        area->installEventFilter(watch);
    }
    placeExtractWindow();
    extractWindow_->show();
    extractWindow_->raise();
    extractWindow_->activateWindow();
    // Has to follow show(), because it returns at once while the window is not visible.
    followExtraction();
}

void MainWindow::placeExtractWindow() {
    ExtractWindow* w = extractWindow_;
    // A position other than the one set last means the user moved the window. From then on it is
    // left where it is.
    if (extractPlacedAt_ && w->geometry().topLeft() != *extractPlacedAt_) {
        extractPlacedByUser_ = true;
    }
    if (extractPlacedByUser_) {
        return;
    }
    // The size is brought up to date before it is used to find a place.
    w->adjustSize();
    // A window not shown yet has no frame to tell its size by, and window
    // managers differ in whether a move places the frame or the client: the
    // client is placed, inside its own frame once it has one, and until then
    // inside one as wide as the main window's.
    const QWidget* framed = w->isVisible() ? static_cast<QWidget*>(w) : this;
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    const QMargins edges(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry()
                                                   : QRect(0, 0, 1280, 1024);
    const auto rect = [](const QRect& r) { return ScreenRect{r.x(), r.y(), r.width(), r.height()}; };
    ExtractWindowSurroundings around{rect(screen), rect(frameGeometry()),
                                     rect(QRect(design_.picture1->mapToGlobal(QPoint(0, 0)),
                                                design_.picture1->size())),
                                     std::nullopt};
    // The pointer is passed on only when it is on the same screen as the main window.
    if (const QPoint pointer = QCursor::pos(this->screen()); screen.contains(pointer)) {
        around.pointer = ScreenPoint{pointer.x(), pointer.y()};
    }
    // The place is sought for the window with its frame, so the result is the frame's corner. With
    // edges of 4 on the left and 30 at the top, a result of (200, 100) puts the client at (204,
    // 130).
    const ScreenPoint at =
        extractWindowPlace(w->width() + edges.left() + edges.right(),
                           w->height() + edges.top() + edges.bottom(), around);
    const QPoint client(at.x + edges.left(), at.y + edges.top());
    w->setGeometry(QRect(client, w->size()));
    // Remembered as the client's corner, the same measure that the next call compares with.
    extractPlacedAt_ = client;
}

// Returns true only for a press it used: a left press on a picture while the visible window waits
// for one.
bool MainWindow::extractPress(PicturePress& press) {
    if (extractWaiting_ == ExtractPress::None || extractWindow_ == nullptr ||
        !extractWindow_->isVisible() || press.button != Qt::LeftButton ||
        document_.picture.isNull()) {
        return false;
    }
    const ViewPoint at{press.position.x(), press.position.y()};
    if (extractWaiting_ == ExtractPress::LimitArea || extractWaiting_ == ExtractPress::ExcludeArea) {
        // An area can be drawn by dragging or by two clicks. The first press sets a corner; if it
        // is still set at the next press, this press is the opposite corner.
        if (areaFrom_) {
            finishExtractArea(at);
        } else {
            areaFrom_ = at;
            // Both corners start at the same point, so that no outline is drawn to the end of an
            // earlier area.
            areaTo_ = at;
            showExtractAreas();
        }
        return true;
    }
    // The waiting is ended before the settings change, because changeExtraction shows the window
    // again, including what it waits for.
    const ExtractPress waiting = std::exchange(extractWaiting_, ExtractPress::None);
    const Rgb colour = colourAt(document_.picture, at);
    changeExtraction([&](ExtractionSettings& s) {
        switch (waiting) {
            case ExtractPress::PickColour:
                s.colour = colour;
                s.templateAt.reset();
                break;
            case ExtractPress::LikeThisOne:
                s.templateAt = at;
                // Picking a marker or a curve start also switches the target, so the preview at
                // once looks for what was pressed.
                s.what = ExtractionSettings::Target::Markers;
                break;
            case ExtractPress::StartAt:
                s.curveStart = at;
                s.what = ExtractionSettings::Target::Curve;
                break;
            // Area presses and None have returned above, so these cases have nothing to do.
            case ExtractPress::LimitArea:
            case ExtractPress::ExcludeArea:
            case ExtractPress::None:
                break;
        }
    });
    return true;
}

// The buttons are not asked for, so the outline also follows the pointer between the two clicks.
void MainWindow::dragExtractArea(QPointF position) {
    if (!areaFrom_) {
        return;
    }
    areaTo_ = {position.x(), position.y()};
    showExtractAreas();
}

void MainWindow::releaseExtractArea(QPointF position) {
    if (!areaFrom_) {
        return;
    }
    // Less than this far on the screen is a click, not a drag.
    constexpr double kDragReach = 3;
    const ViewPoint to{position.x(), position.y()};
    // Times the zoom, the distance in the picture becomes one on the screen: a move of 2 pixels is
    // 4 at zoom 2 and ends the area, but only 2 at zoom 1.
    const double moved =
        std::hypot(to.x - areaFrom_->x, to.y - areaFrom_->y) * design_.picture1->view().zoom;
    // After a mere click areaFrom_ stays set, and the next press finishes the area.
    if (moved >= kDragReach) {
        finishExtractArea(to);
    }
}

void MainWindow::finishExtractArea(ViewPoint corner) {
    // The kind is kept in a local, since it still decides below which list gets the area. Both
    // members are cleared before anything is shown again.
    const ExtractPress waiting = std::exchange(extractWaiting_, ExtractPress::None);
    // areaFrom_ is dereferenced here, so callers must have checked that it is set.
    const std::optional<PictureRect> spanned = draggedArea(
        *std::exchange(areaFrom_, std::nullopt), corner, document_.picture.width(),
        document_.picture.height());
    // When no area comes of the two corners, the settings stay as they are, but the window still
    // has to show that it no longer waits.
    if (!spanned) {
        showExtract();
        return;
    }
    changeExtraction([&](ExtractionSettings& s) {
        (waiting == ExtractPress::ExcludeArea ? s.excludeAreas : s.limitAreas).push_back(*spanned);
    });
}

void MainWindow::showExtractAreas() {
    if (!extractAreas_) {
        return;
    }
    // The marks are built from nothing each time, so a hidden window ends up with none and the
    // overlay is cleared.
    ExtractAreaMarks marks;
    if (extractWindow_ != nullptr && extractWindow_->isVisible() && extraction_) {
        marks.limits = extraction_->limitAreas;
        marks.excludes = extraction_->excludeAreas;
        // The default area, found from the reference points, is outlined only while the user has
        // set no limit of their own.
        if (marks.limits.empty() && !document_.picture.isNull()) {
            const int width = document_.picture.width();
            const int height = document_.picture.height();
            const PictureRect area = defaultExtractionArea(state_.points, width, height);
            // Outlined on the picture's own edge pixels where it reaches them.
            marks.effective = PictureRect{std::max(area.left, 0.0), std::max(area.top, 0.0),
                                          std::min(area.right, width - 1.0),
                                          std::min(area.bottom, height - 1.0)};
        }
        if (areaFrom_) {
            marks.dragged = draggedArea(*areaFrom_, areaTo_, document_.picture.width(),
                                        document_.picture.height());
            marks.draggedExcludes = extractWaiting_ == ExtractPress::ExcludeArea;
        }
    }
    // This runs on every pointer move while an area is drawn; the picture is repainted only when a
    // mark differs.
    if (marks != *extractAreas_) {
        *extractAreas_ = std::move(marks);
        design_.picture1->update();
    }
}

void MainWindow::changeExtraction(const std::function<void(ExtractionSettings&)>& change) {
    if (!extraction_) {
        extraction_.emplace();
    }
    const ExtractionSettings before = *extraction_;
    change(*extraction_);
    // A change to the value already held does not restart the search. The window is still shown
    // again, as what it waits for may have changed.
    if (*extraction_ == before) {
        showExtract();
        return;
    }
    startExtractPreview();
}

void MainWindow::findExtractColours() {
    // Noted even for a null picture, so that followExtraction does not ask again for the same one.
    // The result below is checked against this key too.
    extractColoursKey_ = document_.picture.cacheKey();
    extractColours_.clear();
    if (document_.picture.isNull()) {
        return;
    }
    const QImage picture = analysisPicture(document_.picture);
    const qint64 key = extractColoursKey_;
    QPointer<MainWindow> self(this);
    // This token comes from extractEnd_, not extractStop_, so that a new preview does not cancel
    // the colour count.
    std::stop_token stop = extractEnd_.get_token();
    extractPool_->start([self, picture, key, stop] {
        std::optional<std::vector<Rgb>> colours = frequentColours(pixelsOf(picture), 8, stop);
        if (!colours) {
            return;
        }
        // Hands the result to the window's thread, where the members are read and written; the
        // worker itself touches none of them.
        QMetaObject::invokeMethod(
            self,
            [self, key, colours = std::move(*colours)] {
                // The picture may have been replaced during the count; colours found for an older
                // key are dropped.
                if (self && self->extractColoursKey_ == key) {
                    self->extractColours_ = colours;
                    self->showExtract();
                }
            },
            Qt::QueuedConnection);
    });
}

void MainWindow::followExtraction() {
    // Nothing is worked out for a hidden window; opening it calls this again and catches up.
    if (extractWindow_ == nullptr || !extractWindow_->isVisible()) {
        return;
    }
    if (extractColoursKey_ != document_.picture.cacheKey()) {
        findExtractColours();
    }
    startExtractPreview();
}

void MainWindow::startExtractPreview() {
    if (!extraction_) {
        extraction_.emplace();  // a session without them gives the defaults
    }
    extractStop_.request_stop();
    // A stop source stays stopped once asked, so the new run needs one of its own.
    extractStop_ = std::stop_source();
    // A result is accepted only with the newest number, which covers a run that finished before it
    // noticed the stop request.
    const int run = ++extractRun_;
    // The old points go at once, so that they can be neither seen nor added while the new search
    // runs.
    extractPreview_->clear();
    extractLeftOut_ = 0;
    design_.picture1->update();
    const ExtractionSettings settings = *extraction_;
    const bool curve = settings.what == ExtractionSettings::Target::Curve;
    // A curve needs its start point; markers need a colour or a template. Until then the preview
    // stays empty and no task is started.
    const bool ready = curve ? settings.curveStart.has_value()
                             : settings.colour.has_value() || settings.templateAt.has_value();
    extractBusy_ = ready && !document_.picture.isNull();
    showExtract();
    if (!extractBusy_) {
        return;
    }
    // The worker gets its own picture, settings and state, so it does not read members that may
    // change meanwhile.
    const QImage picture = analysisPicture(document_.picture);
    const DigitizingState state = state_;
    QPointer<MainWindow> self(this);
    std::stop_token stop = extractStop_.get_token();
    std::stop_token end = extractEnd_.get_token();
    extractPool_->start([self, picture, settings, state, stop, end, run, curve] {
        const PixelView view = pixelsOf(picture);
        const ExtractionArea area = extractionArea(settings, state.points, view.width, view.height);
        std::optional<std::vector<ViewPoint>> found;
        if (curve) {
            const auto cancelled = [&] { return stop.stop_requested() || end.stop_requested(); };
            std::vector<GridLine> grid = findGridLines(view, area.bounds(), cancelled);
            // A cancelled search may have returned an incomplete list, so this is tested before
            // the grid lines are used.
            if (cancelled()) {
                return;
            }
            // The colour to trace is read at the start point, not taken from the chosen colour.
            const CurveTraceRequest request = curveTraceRequest(
                settings, colourAt(picture, *settings.curveStart), area, std::move(grid));
            CurveTrace trace = traceCurve(view, *settings.curveStart, request, cancelled);
            if (trace.outcome == CurveTrace::Outcome::Cancelled) {
                return;
            }
            found = std::move(trace.points);
        } else {
            found = extractMarkers(view, settings, area, stop);
            if (found) {
                found = markersInSeriesOrder(state, std::move(*found));
            }
        }
        // Spares queueing a result that is no longer wanted; a stop that comes later is caught by
        // the run number.
        if (!found || stop.stop_requested() || end.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            self,
            [self, run, found = std::move(*found)] {
                if (self && self->extractRun_ == run) {
                    *self->extractPreview_ = found;
                    self->extractBusy_ = false;
                    self->showExtract();
                    self->design_.picture1->update();
                }
            },
            Qt::QueuedConnection);
    });
}

void MainWindow::showExtract() {
    if (extractWindow_ == nullptr || !extraction_) {
        return;
    }
    ExtractView view;
    view.settings = *extraction_;
    view.waiting = extractWaiting_;
    view.colours = extractColours_;
    view.busy = extractBusy_;
    // Adding is possible only with a finished preview that holds at least one point.
    view.canAdd = !extractBusy_ && !extractPreview_->empty();
    // While a search runs the count stays blank, because the cleared preview would read as nothing
    // found.
    if (!extractBusy_) {
        const int n = static_cast<int>(extractPreview_->size());
        view.count =
            extraction_->what == ExtractionSettings::Target::Curve
                ? QCoreApplication::translate("vardelk", "%n points", nullptr, n)
                : QCoreApplication::translate("vardelk", "%n markers found", nullptr, n);
        if (extractLeftOut_ > 0) {
            view.count += QStringLiteral("\n") +
                          QCoreApplication::translate("vardelk", "%n left out: a series holds 500",
                                                      nullptr, extractLeftOut_);
        }
    }
    extractWindow_->show(view);
    showExtractAreas();
}

void MainWindow::extractAddClick() {
    const std::vector<ViewPoint>& points = *extractPreview_;
    // Reckoned before the edit is applied, which raises the count. With 480 samples and 30 points
    // the room is 20, so 10 are left out, the same split addSamplesEdit makes.
    const int room = kMaxSamples - state_.sampleCount[state_.currentSeries];
    extractLeftOut_ = std::max(0, static_cast<int>(points.size()) - room);
    if (const std::optional<Edit> edit = addSamplesEdit(state_, points)) {
        // One step of the history: one Ctrl+Z takes the whole addition back.
        applyEditStep(*edit);
    } else {
        // Beeps when the preview is empty or the series is full.
        QApplication::beep();
    }
    showExtract();
}

void MainWindow::endExtraction() {
    // The stop is requested before the wait, so that tasks which look for it can end early. Once
    // this returns, no task of the pool is running.
    extractEnd_.request_stop();
    // The pool exists only once the Extract window has been opened.
    if (extractPool_) {
        extractPool_->waitForDone();
    }
}
