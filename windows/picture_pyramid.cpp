// SPDX-License-Identifier: MIT
#include "picture_pyramid.h"

#include <QRunnable>
#include <QThreadPool>

#include <atomic>

namespace {

// Rows of the smallest level a band of the picture makes: small enough for
// the band's rows of every level to stay in the cache on their way down and
// for the bands to spread over the threads, large enough that taking one
// costs nothing beside its work.
constexpr int kBandRows = 8;

// Work shared out a part at a time to whichever thread is free: the one that
// asks for it and any it hands out to the pool; whoever comes too late finds
// nothing left.
struct SharedWork {
    std::function<void(int)> part;
    int parts = 0;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    int done = 0;

    void takeParts() {
        for (int at = next++; at < parts; at = next++) {
            part(at);
            const std::lock_guard lock(mutex);
            if (++done == parts) {
                finished.notify_all();
            }
        }
    }
};

// Runs `part(0)` ... `part(parts - 1)` on this thread and any free threads
// of the global pool, and returns when all are done.
void shareOut(int parts, std::function<void(int)> part) {
    auto work = std::make_shared<SharedWork>();
    work->part = std::move(part);
    work->parts = parts;
    QThreadPool* pool = QThreadPool::globalInstance();
    // One thread of the pool is this one.
    const int helpers = std::min(parts, pool->maxThreadCount()) - 1;
    for (int i = 0; i < helpers; ++i) {
        pool->start([work] { work->takeParts(); });
    }
    work->takeParts();
    std::unique_lock lock(work->mutex);
    work->finished.wait(lock, [&] { return work->done == work->parts; });
}

// The `count` levels below `from`, made in one pass over bands of rows: a
// band of 2^count rows of `from` and its rows of every level below read no
// other rows, so the bands are made apart, at once.
std::vector<std::unique_ptr<ReducedPicture>> levelsBelow(const PixelView& from, int count) {
    std::vector<std::unique_ptr<ReducedPicture>> levels;
    PixelView above = from;
    for (int k = 0; k < count; ++k) {
        levels.push_back(std::make_unique<ReducedPicture>(halfSized(above)));
        above = levels.back()->view();
    }
    const int smallestRows = levels.back()->height;
    shareOut((smallestRows + kBandRows - 1) / kBandRows, [&](int band) {
        for (int k = 0; k < count; ++k) {
            const int rowsPerBand = kBandRows << (count - 1 - k);
            const PixelView source = k == 0 ? from : levels[std::size_t(k - 1)]->view();
            halveRows(source, *levels[std::size_t(k)], band * rowsPerBand,
                      (band + 1) * rowsPerBand);
        }
    });
    return levels;
}

PixelView viewOf(const QImage& picture) {
    return {picture.width(), picture.height(), picture.bytesPerLine() / 4,
            reinterpret_cast<const std::uint32_t*>(picture.constBits())};
}

class Job final : public QRunnable {
public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) { setAutoDelete(false); }
    void run() override { work_(); }

private:
    std::function<void()> work_;
};

}  // namespace

PicturePyramid::PicturePyramid(std::function<void()> ready)
    : ready_(std::move(ready)),
      notifier_(std::make_unique<QObject>()),
      job_(std::make_unique<Job>([this] { build(); })) {}

PicturePyramid::~PicturePyramid() {
    stop();
}

void PicturePyramid::stop() {
    std::unique_lock lock(mutex_);
    if (!running_) {
        return;
    }
    cancelled_ = true;
    lock.unlock();
    // A job not started yet is taken back; a started one ends at its next level.
    if (QThreadPool::globalInstance()->tryTake(job_.get())) {
        lock.lock();
        running_ = false;
    } else {
        lock.lock();
        changed_.wait(lock, [this] { return !running_; });
    }
    cancelled_ = false;
}

void PicturePyramid::setPicture(const QImage& picture) {
    if (picture.cacheKey() == key_ && !picture_.isNull()) {
        return;
    }
    stop();
    const std::lock_guard lock(mutex_);
    levels_.clear();
    wanted_ = 0;
    picture_ = picture;
    key_ = picture.cacheKey();
}

const ReducedPicture* PicturePyramid::level(int k) {
    std::unique_lock lock(mutex_);
    if (int(levels_.size()) >= k) {
        return levels_[std::size_t(k - 1)].get();
    }
    wanted_ = std::max(wanted_, k);
    if (!running_) {
        running_ = true;
        lock.unlock();
        QThreadPool::globalInstance()->start(job_.get());
    }
    return nullptr;
}

const ReducedPicture& PicturePyramid::levelNow(int k) {
    if (const ReducedPicture* made = level(k)) {
        return *made;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this, k] { return int(levels_.size()) >= k; });
    return *levels_[std::size_t(k - 1)];
}

long long PicturePyramid::pixelsToRead(int k) const {
    const std::lock_guard lock(mutex_);
    if (int(levels_.size()) >= k) {
        return 0;
    }
    if (levels_.empty()) {
        return (long long)picture_.width() * picture_.height();
    }
    return (long long)levels_.back()->pixels.size();
}

long long PicturePyramid::bytes() const {
    const std::lock_guard lock(mutex_);
    long long total = 0;
    for (const auto& level : levels_) {
        total += (long long)level->pixels.size() * 4;
    }
    return total;
}

void PicturePyramid::build() {
    std::unique_lock lock(mutex_);
    while (!cancelled_ && int(levels_.size()) < wanted_) {
        const PixelView from = levels_.empty() ? viewOf(picture_) : levels_.back()->view();
        const int count = wanted_ - int(levels_.size());
        lock.unlock();
        auto next = levelsBelow(from, count);
        lock.lock();
        if (cancelled_) {
            break;
        }
        for (auto& level : next) {
            levels_.push_back(std::move(level));
        }
        changed_.notify_all();
        // Told on the pyramid's own thread; dropped if the pyramid is gone by then.
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { ready_(); }, Qt::QueuedConnection);
    }
    running_ = false;
    changed_.notify_all();
}
