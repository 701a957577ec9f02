// SPDX-License-Identifier: MIT
// A step of the build: draws the instruction picture with the program's own
// drawing code and writes its pixels, RGB32 rows from the top, to the file
// named by the argument, for the build to place in the program.

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "instruction_picture.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_instruction_picture OUTPUT\n");
        return 2;
    }
    // Fonts and text layout need the application object, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QImage picture = drawnInstructionPicture().convertToFormat(QImage::Format_RGB32);
    QFile out(QFile::decodeName(argv[1]));
    const qsizetype rowBytes = qsizetype{picture.width()} * 4;
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int y = 0; written && y < picture.height(); ++y) {
        written = out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes) ==
                  rowBytes;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "make_instruction_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
