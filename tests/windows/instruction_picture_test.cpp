// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>

#include "instruction_picture.h"

// The instruction picture that the build prepared is, pixel for pixel, what
// its drawing code draws now: the code stays its one source.
TEST(InstructionPicture, ThePreparedPixelsAreWhatTheDrawingCodeDraws) {
    const QImage prepared = instructionPicture();
    const QImage drawn = drawnInstructionPicture();
    ASSERT_EQ(prepared.size(), QSize(800, 600));
    EXPECT_EQ(prepared.format(), QImage::Format_RGB32);
    EXPECT_EQ(prepared, drawn);
    // Shown as it is: the picture is not copied when it is taken.
    EXPECT_EQ(instructionPicture().constBits(), prepared.constBits());
}
