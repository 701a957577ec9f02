// SPDX-License-Identifier: MIT
#include "picture_pyramid.h"

#include <QRunnable>
#include <QThreadPool>

namespace {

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
        lock.unlock();
        auto next = std::make_unique<ReducedPicture>(halved(from));
        lock.lock();
        if (cancelled_) {
            break;
        }
        levels_.push_back(std::move(next));
        changed_.notify_all();
        // Told on the pyramid's own thread; dropped if the pyramid is gone by then.
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { ready_(); }, Qt::QueuedConnection);
    }
    running_ = false;
    changed_.notify_all();
}
