// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz_check.h"
#include "fuzz_gui_application.h"
#include "paintable_picture.h"
#include "picture_reader.h"
#include "uncompressed_bmp.h"

// The fast path for uncompressed BMP files against Qt's own reader on
// arbitrary bytes: whatever it reads, Qt's reader reads too, to the same
// pixels in the form the picture boxes draw.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(argc, argv);
    // Small enough for the fuzzer's memory limit, large enough for any input.
    QImageReader::setAllocationLimit(256);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QImage> fast = readUncompressedBmp(bytes);
    if (!fast) {
        return 0;
    }
    fuzzCheck(!fast->isNull(), "a picture the fast path gives has pixels");
    fuzzCheck(fast->format() == paintableFormat(*fast), "it is in the form the boxes draw");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    const QImage qt = reader.read();
    fuzzCheck(!qt.isNull(), "Qt's reader reads what the fast path reads");
    fuzzCheck(paintablePicture(qt) == *fast, "both give the same pixels");
    return 0;
}
