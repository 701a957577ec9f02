// SPDX-License-Identifier: MIT
#include "descriptor_device.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 kWindowBytes = 64 * 1024;

// Up to `most` bytes at `offset`, retried through interruptions and short
// reads; the count read (short at the end of the file), or -1.
qint64 readAt(int descriptor, char* data, qint64 most, qint64 offset) {
    qint64 got = 0;
    while (got < most) {
        const ssize_t read =
            ::pread(descriptor, data + got, size_t(most - got), off_t(offset + got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return -1;
        }
        if (read == 0) {
            break;
        }
        got += read;
    }
    return got;
}

}  // namespace

DescriptorDevice::DescriptorDevice(int descriptor, qint64 length)
    : descriptor_(descriptor), length_(std::max<qint64>(length, 0)) {
    // Unbuffered: pos() is the file position of the next read, and the
    // window below does the buffering for small reads.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DescriptorDevice::readData(char* data, qint64 most) {
    const qint64 at = pos();
    most = std::min(most, length_ - at);
    if (most <= 0) {
        return 0;
    }
    const qint64 windowEnd = windowStart_ + window_.size();
    if (at < windowStart_ || at + most > windowEnd) {
        if (most >= kWindowBytes) {
            const qint64 got = readAt(descriptor_, data, most, at);
            if (got < 0) {
                setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            }
            return got;
        }
        window_.resize(qsizetype(std::min(kWindowBytes, length_ - at)));
        const qint64 got = readAt(descriptor_, window_.data(), window_.size(), at);
        if (got < 0) {
            window_.clear();
            setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            return -1;
        }
        window_.resize(qsizetype(got));
        windowStart_ = at;
        most = std::min(most, got);
    }
    std::memcpy(data, window_.constData() + (at - windowStart_), size_t(most));
    return most;
}
