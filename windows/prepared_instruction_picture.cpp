// SPDX-License-Identifier: MIT
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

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
            const std::uint32_t length = run >> 16;
            if (row != nullptr) {
                read(row + (run & 0xffff), length);
                continue;
            }
            std::uint32_t skipped[256];
            for (std::uint32_t left = length; left > 0;) {
                const std::uint32_t part = std::min<std::uint32_t>(left, std::size(skipped));
                read(skipped, part);
                left -= part;
            }
        }
    }

private:
    void read(std::uint32_t* to, std::uint32_t words) {
        stream_.next_out = reinterpret_cast<unsigned char*>(to);
        stream_.avail_out = uInt(words * sizeof(std::uint32_t));
        while (stream_.avail_out > 0) {
            const int status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && !(status == Z_STREAM_END && stream_.avail_out == 0)) {
                std::abort();  // the build wrote the data; it cannot be short
            }
        }
    }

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
