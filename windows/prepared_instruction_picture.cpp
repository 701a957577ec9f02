// SPDX-License-Identifier: MIT
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "instruction_picture.h"

// The runs the build wrote (make_instruction_picture), placed among the
// program's read-only data by the assembler: per row from the top, the
// number of its runs, then each run as (first column | length << 16) and
// its pixels.
extern "C" const std::uint32_t vardelk_instruction_runs[];
asm(".section .rodata\n"
    ".balign 64\n"
    ".global vardelk_instruction_runs\n"
    ".type vardelk_instruction_runs, @object\n"
    "vardelk_instruction_runs:\n"
    ".incbin \"" VARDELK_INSTRUCTION_PIXELS
    "\"\n"
    ".size vardelk_instruction_runs, . - vardelk_instruction_runs\n"
    ".previous\n");

namespace {

// Writes rows [`first`, `first` + image height) of the guide into `image`.
void fillRows(QImage& image, int first) {
    const std::uint32_t* word = vardelk_instruction_runs;
    const auto skipRow = [&word] {
        const std::uint32_t runs = *word++;
        for (std::uint32_t r = 0; r < runs; ++r) {
            word += 1 + (*word >> 16);
        }
    };
    for (int y = 0; y < first; ++y) {
        skipRow();
    }
    image.fill(kInstructionBackground);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const std::uint32_t runs = *word++;
        for (std::uint32_t r = 0; r < runs; ++r) {
            const std::uint32_t x = *word & 0xffff;
            const std::uint32_t length = *word >> 16;
            std::memcpy(row + x, word + 1, length * sizeof(std::uint32_t));
            word += 1 + length;
        }
    }
}

}  // namespace

QImage instructionPicture() {
    QImage image(kInstructionPictureSize, QImage::Format_RGB32);
    fillRows(image, 0);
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
    for (int top = shown.top() - topLeft.y(); top <= shown.bottom() - topLeft.y(); top += kBand) {
        const int rows = std::min(kBand, kInstructionPictureSize.height() - top);
        QImage band(kInstructionPictureSize.width(), rows, QImage::Format_RGB32);
        fillRows(band, top);
        painter.drawImage(topLeft + QPoint(0, top), band);
    }
    painter.restore();
}
