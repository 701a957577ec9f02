// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIODevice>

// The first `length` bytes of an open file as a read-only random-access
// device, read by their position (the descriptor's own offset is neither used
// nor moved) and only as far as its reader asks: a decoder that stops early
// has read no more of the file than it looked at. Small reads are served
// from a window read ahead, so that a decoder asking for a few bytes at a
// time costs no system call each. The descriptor stays open and is not
// closed by the device. A read that fails sets errno and the device's error
// string.
class DescriptorDevice : public QIODevice {
public:
    DescriptorDevice(int descriptor, qint64 length);

    [[nodiscard]] bool isSequential() const override { return false; }
    [[nodiscard]] qint64 size() const override { return length_; }

protected:
    qint64 readData(char* data, qint64 most) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int descriptor_;
    qint64 length_;
    QByteArray window_;
    qint64 windowStart_ = 0;
};
