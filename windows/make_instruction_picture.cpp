// SPDX-License-Identifier: MIT
// A step of the build: draws the instruction picture with the program's own
// drawing code and writes it, in the compact form that the program paints
// from (see prepared_instruction_picture.cpp), to the file named by the
// argument, for the build to place in the program: the runs of its pixels
// other than white, deflated (zlib format), a quarter of their size.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <vector>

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
    // Per row from the top: the number of its runs of pixels other than
    // white, then each run as (first column | length << 16) and its pixels.
    std::vector<std::uint32_t> words;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        const std::size_t countAt = words.size();
        words.push_back(0);
        for (int x = 0; x < picture.width();) {
            if (row[x] == kInstructionBackground) {
                ++x;
                continue;
            }
            int end = x;
            while (end < picture.width() && row[end] != kInstructionBackground) {
                ++end;
            }
            words.push_back(std::uint32_t(x) | std::uint32_t(end - x) << 16);
            words.insert(words.end(), row + x, row + end);
            ++words[countAt];
            x = end;
        }
    }
    // qCompress puts the length before the zlib stream; the program needs
    // only the stream.
    const QByteArray deflated =
        qCompress(reinterpret_cast<const uchar*>(words.data()),
                  qsizetype(words.size() * sizeof(std::uint32_t)), 9)
            .mid(4);
    QFile out(QFile::decodeName(argv[1]));
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         out.write(deflated) == deflated.size();
    if (!written || !out.flush()) {
        std::fprintf(stderr, "make_instruction_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
