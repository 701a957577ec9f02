// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "instruction_picture.h"

// The instruction picture that the build prepared is, pixel for pixel, what
// its drawing code draws now: the code stays its one source.
TEST(InstructionPicture, ThePreparedPixelsAreWhatTheDrawingCodeDraws) {
    const QImage prepared = instructionPicture();
    const QImage drawn = drawnInstructionPicture();
    ASSERT_EQ(prepared.size(), QSize(800, 600));
    EXPECT_EQ(prepared.format(), QImage::Format_RGB32);
    EXPECT_EQ(prepared, drawn);
}

// Painted from its compact form, any part of the guide at any place is what
// drawing the whole image there gives, and nothing outside the part changes.
TEST(InstructionPicture, PaintingAPartGivesThePixelsOfTheWholeImage) {
    const QImage drawn = drawnInstructionPicture().convertToFormat(QImage::Format_RGB32);
    struct Case {
        QPoint topLeft;
        QRegion region;
    };
    const Case cases[] = {
        {{0, 0}, QRegion(0, 0, 820, 620)},
        {{-37, -250}, QRegion(0, 0, 300, 200)},
        {{5, 3}, QRegion(100, 17, 400, 1) + QRegion(590, 0, 3, 620)},
        {{10, 10}, QRegion(0, 590, 820, 30)},
    };
    for (const Case& c : cases) {
        QImage expected(820, 620, QImage::Format_RGB32);
        expected.fill(0xff336699);
        QImage painted = expected;
        {
            QPainter painter(&expected);
            painter.setClipRegion(c.region);
            painter.drawImage(c.topLeft, drawn);
        }
        {
            QPainter painter(&painted);
            paintInstructionPicture(painter, c.topLeft, c.region);
        }
        EXPECT_EQ(painted, expected) << c.topLeft.x() << "," << c.topLeft.y();
    }
}
