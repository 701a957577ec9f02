// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <zlib.h>

#include "fuzz_check.h"
#include "fuzz_gui_application.h"
#include "png_decoder.h"

// The PNG decoder against Qt's own reader on arbitrary bytes: whatever it
// decodes, Qt's reader reads too, to the same pixels, texts, colour space,
// resolution and offset. Each input is tried as it is and with the
// checksums of its chunks made right, so that the fuzzer's changes reach
// the picture data past the checks.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(argc, argv);
    // Small enough for the fuzzer's memory limit, large enough for any input.
    QImageReader::setAllocationLimit(256);
    return 0;
}

namespace {

std::uint32_t bigEndian(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

QByteArray withRightChecksums(QByteArray bytes) {
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        if (length > std::uint32_t(bytes.size() - at - 12)) {
            break;
        }
        const auto crc = std::uint32_t(::crc32(
            0, reinterpret_cast<const unsigned char*>(bytes.constData() + at + 4), length + 4));
        for (int i = 0; i < 4; ++i) {
            bytes[at + 8 + qsizetype(length) + i] = char(crc >> (24 - 8 * i));
        }
        at += qsizetype(length) + 12;
    }
    return bytes;
}

void check(const QByteArray& bytes) {
    const std::optional<QImage> fast = decodePng(bytes);
    if (!fast) {
        return;
    }
    fuzzCheck(!fast->isNull() && fast->format() == QImage::Format_RGB32,
              "a picture the decoder gives has pixels, as RGB32");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage qt = reader.read();
    fuzzCheck(!qt.isNull(), "Qt's reader reads what the decoder decodes");
    fuzzCheck(qt == *fast, "both give the same form and pixels");
    fuzzCheck(qt.textKeys() == fast->textKeys(), "and the same texts");
    for (const QString& key : qt.textKeys()) {
        fuzzCheck(qt.text(key) == fast->text(key), "each the same");
    }
    fuzzCheck(qt.colorSpace() == fast->colorSpace() &&
                  qt.dotsPerMeterX() == fast->dotsPerMeterX() &&
                  qt.dotsPerMeterY() == fast->dotsPerMeterY() && qt.offset() == fast->offset(),
              "and the same colour space, resolution and offset");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No larger than the picture memory a fuzzing run can give.
    if (size >= 24 &&
        (std::uint64_t{data[16]} << 24 | data[17] << 16 | data[18] << 8 | data[19]) *
                (std::uint64_t{data[20]} << 24 | data[21] << 16 | data[22] << 8 | data[23]) >
            (std::uint64_t{64} << 20) / 4) {
        return 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(bytes);
    check(withRightChecksums(bytes));
    return 0;
}
