// SPDX-License-Identifier: MIT
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "instruction_picture.h"

// The runs the build wrote (make_instruction_picture), deflated, placed
// among the program's read-only data by the assembler. Inflated, they are
// per row from the top the number of its runs, then each run as
// (first column | length << 16) and its pixels. Only the deflated bytes are
// held: they are read through once for each paint, a row at a time.
extern "C" const unsigned char vardelk_instruction_runs[];
extern "C" const unsigned char vardelk_instruction_runs_end[];
asm(".section .rodata\n"
    ".global vardelk_instruction_runs\n"
    ".type vardelk_instruction_runs, @object\n"
    "vardelk_instruction_runs:\n"
    ".incbin \"" VARDELK_INSTRUCTION_PIXELS
    "\"\n"
    ".size vardelk_instruction_runs, . - vardelk_instruction_runs\n"
    ".global vardelk_instruction_runs_end\n"
    "vardelk_instruction_runs_end:\n"
    ".previous\n");

namespace {

// The rows of the guide in order, inflated as they are read.
class GuideRows {
public:
    GuideRows() {
        stream_.next_in = const_cast<unsigned char*>(vardelk_instruction_runs);
        stream_.avail_in = uInt(vardelk_instruction_runs_end - vardelk_instruction_runs);
        // Only out of memory fails here, as the data is the program's own.
        if (inflateInit(&stream_) != Z_OK) {
            std::abort();
        }
    }
    ~GuideRows() { inflateEnd(&stream_); }
    GuideRows(const GuideRows&) = delete;
    GuideRows& operator=(const GuideRows&) = delete;

    // Writes the next row's pixels other than white into `row`, or passes
    // over it when `row` is null.
    void next(std::uint32_t* row) {
        std::uint32_t runs = 0;
        read(&runs, 1);
        for (std::uint32_t r = 0; r < runs; ++r) {
            std::uint32_t run = 0;
            read(&run, 1);
            read(row != nullptr ? row + (run & 0xffff) : nullptr, run >> 16);
        }
    }

private:
    // Copies the next `words` words to `to`, or passes over them when `to`
    // is null. The data is inflated a buffer at a time: a call of inflate for
    // each run cost ten times the inflating itself.
    void read(std::uint32_t* to, std::uint32_t words) {
        auto* out = reinterpret_cast<unsigned char*>(to);
        for (std::size_t left = std::size_t(words) * sizeof(std::uint32_t); left > 0;) {
            if (next_ == end_) {
                refill();
            }
            const std::size_t part = std::min(left, std::size_t(end_ - next_));
            if (out != nullptr) {
                std::memcpy(out, next_, part);
                out += part;
            }
            next_ += part;
            left -= part;
        }
    }

    void refill() {
        stream_.next_out = buffer_;
        stream_.avail_out = sizeof buffer_;
        const int status = inflate(&stream_, Z_NO_FLUSH);
        next_ = buffer_;
        end_ = buffer_ + (sizeof buffer_ - stream_.avail_out);
        if ((status != Z_OK && status != Z_STREAM_END) || next_ == end_) {
            std::abort();  // the build wrote the data; it cannot be short
        }
    }

    unsigned char buffer_[16384];
    const unsigned char* next_ = buffer_;
    const unsigned char* end_ = buffer_;
    z_stream stream_{};
};

// Writes rows [`first`, `first` + image height) of the guide into `image`,
// reading on from `rows`, which stands at row `at`.
void fillRows(QImage& image, GuideRows& rows, int& at, int first) {
    for (; at < first; ++at) {
        rows.next(nullptr);
    }
    image.fill(kInstructionBackground);
    for (int y = 0; y < image.height(); ++y, ++at) {
        rows.next(reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
}

}  // namespace

QImage instructionPicture() {
    QImage image(kInstructionPictureSize, QImage::Format_RGB32);
    GuideRows rows;
    int at = 0;
    fillRows(image, rows, at, 0);
    return image;
}

void paintInstructionPicture(QPainter& painter, QPoint topLeft, const QRegion& region) {
    const QRect shown =
        region.boundingRect() & QRect(topLeft, kInstructionPictureSize);
    if (shown.isEmpty()) {
        return;
    }
    // In bands of rows, so that no more than a band is ever made.
    constexpr int kBand = 16;
    painter.save();
    painter.setClipRegion(region, Qt::IntersectClip);
    GuideRows rows;
    int at = 0;
    for (int top = shown.top() - topLeft.y(); top <= shown.bottom() - topLeft.y(); top += kBand) {
        const int count = std::min(kBand, kInstructionPictureSize.height() - top);
        QImage band(kInstructionPictureSize.width(), count, QImage::Format_RGB32);
        fillRows(band, rows, at, top);
        painter.drawImage(topLeft + QPoint(0, top), band);
    }
    painter.restore();
}
