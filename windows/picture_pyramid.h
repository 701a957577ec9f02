// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "picture_reduction.h"

class QRunnable;

// The reduced copies of one picture for the views below actual size: level
// k is the picture at 1 / 2^k of its size (level 0 is the picture itself,
// not copied). The levels are made once, off the GUI thread, in the global
// thread pool, as a view first needs them: every level down to the one
// asked for in one pass over bands of the picture, on as many of the pool's
// threads as are free, each exactly the halving of the one before; until a
// level is there, its user draws otherwise and is told when it arrives.
class PicturePyramid {
public:
    // `ready` is called on the thread that made the pyramid, after each new level.
    explicit PicturePyramid(std::function<void()> ready);
    ~PicturePyramid();
    PicturePyramid(const PicturePyramid&) = delete;
    PicturePyramid& operator=(const PicturePyramid&) = delete;

    // Forgets the levels of the picture before (stopping their making) and
    // holds `picture` (shared, never copied) for the levels to come.
    void setPicture(const QImage& picture);
    [[nodiscard]] qint64 pictureKey() const { return key_; }

    // Level `k` (>= 1) if it is made; else starts making the levels up to it
    // and gives null.
    [[nodiscard]] const ReducedPicture* level(int k);
    // Level `k`, made now if need be (waiting for the levels on the way).
    [[nodiscard]] const ReducedPicture& levelNow(int k);
    // The pixels making level `k` (>= 1) would still read: those of the
    // largest level not made yet's source, 0 once `k` is made.
    [[nodiscard]] long long pixelsToRead(int k) const;
    // The bytes the levels made so far take.
    [[nodiscard]] long long bytes() const;

private:
    void build();
    void stop();

    std::function<void()> ready_;
    std::unique_ptr<QObject> notifier_;  // lives on the thread that made the pyramid
    std::unique_ptr<QRunnable> job_;
    QImage picture_;
    qint64 key_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Levels 1, 2, ...; a level is never changed once made, so a pointer
    // to one stays good while the picture is held.
    std::vector<std::unique_ptr<ReducedPicture>> levels_;
    int wanted_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
};
