// SPDX-License-Identifier: MIT
#include <QtGlobal>

#include "instruction_picture.h"

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 600;
}  // namespace

// The pixels the build drew (make_instruction_picture), placed among the
// program's read-only data by the assembler.
extern "C" const uchar vardelk_instruction_pixels[];
asm(".section .rodata\n"
    ".balign 64\n"
    ".global vardelk_instruction_pixels\n"
    ".type vardelk_instruction_pixels, @object\n"
    "vardelk_instruction_pixels:\n"
    ".incbin \"" VARDELK_INSTRUCTION_PIXELS
    "\"\n"
    ".size vardelk_instruction_pixels, . - vardelk_instruction_pixels\n"
    ".previous\n");

QImage instructionPicture() {
    return QImage(vardelk_instruction_pixels, kWidth, kHeight, kWidth * 4, QImage::Format_RGB32);
}
