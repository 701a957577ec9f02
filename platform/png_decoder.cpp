// SPDX-License-Identifier: MIT
#include "png_decoder.h"

#include <dlfcn.h>
#include <emmintrin.h>
#include <libdeflate.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "page_warmer.h"

namespace {

// The library is loaded with the first PNG, not at start: a program that
// opens none never maps it.
struct Deflate {
    decltype(&libdeflate_alloc_decompressor) allocDecompressor = nullptr;
    decltype(&libdeflate_free_decompressor) freeDecompressor = nullptr;
    decltype(&libdeflate_zlib_decompress_ex) zlibDecompress = nullptr;
    decltype(&libdeflate_crc32) crc32 = nullptr;
};

const Deflate* libdeflate() {
    static const Deflate* const loaded = []() -> const Deflate* {
        void* library = ::dlopen("libdeflate.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static Deflate functions;
        functions.allocDecompressor = reinterpret_cast<decltype(&libdeflate_alloc_decompressor)>(
            ::dlsym(library, "libdeflate_alloc_decompressor"));
        functions.freeDecompressor = reinterpret_cast<decltype(&libdeflate_free_decompressor)>(
            ::dlsym(library, "libdeflate_free_decompressor"));
        functions.zlibDecompress = reinterpret_cast<decltype(&libdeflate_zlib_decompress_ex)>(
            ::dlsym(library, "libdeflate_zlib_decompress_ex"));
        functions.crc32 =
            reinterpret_cast<decltype(&libdeflate_crc32)>(::dlsym(library, "libdeflate_crc32"));
        if (functions.allocDecompressor == nullptr || functions.freeDecompressor == nullptr ||
            functions.zlibDecompress == nullptr || functions.crc32 == nullptr) {
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// libpng's own limit on either side, which Qt's reader keeps.
constexpr std::uint32_t kLargestSide = 1000000;
constexpr std::uint32_t kLargestChunk = 0x7fffffff;
constexpr int kChannels = 3;

std::uint32_t bigEndian(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           std::uint32_t{at[3]};
}

void appendBigEndian(QByteArray& to, std::uint32_t value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    to.append(bytes, 4);
}

// Appends a chunk of `type` holding `data`, with its checksum.
void appendChunk(const Deflate& deflate, QByteArray& to, const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    appendBigEndian(to, std::uint32_t(data.size()));
    to.append(typed);
    appendBigEndian(to, deflate.crc32(0, typed.constData(), std::size_t(typed.size())));
}

// The file's chunks read: its picture data gathered at the start of the
// file's own bytes, and every other chunk kept as it is around the picture
// data of a picture of one pixel.
struct Chunks {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t dataBytes = 0;
    QByteArray around;
};

std::optional<Chunks> readChunks(const Deflate& deflate, unsigned char* bytes, std::size_t size) {
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        return std::nullopt;
    }
    Chunks chunks;
    chunks.around = QByteArray(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    enum class Stage { Header, BeforeData, Data, AfterData } stage = Stage::Header;
    std::size_t at = sizeof kSignature;
    for (;;) {
        if (size - at < 12) {
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian(bytes + at);
        if (length > kLargestChunk || length > size - at - 12) {
            return std::nullopt;
        }
        const char* type = reinterpret_cast<const char*>(bytes + at + 4);
        unsigned char* data = bytes + at + 8;
        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (stage == Stage::Header) {
            // 8-bit RGB (colour type 2), deflated, standard filters, not interlaced.
            // Its checksum is checked here: the header Qt's reader sees is
            // made anew.
            if (!is("IHDR") || length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 ||
                data[11] != 0 || data[12] != 0 ||
                deflate.crc32(0, type, std::size_t(length) + 4) != bigEndian(data + length)) {
                return std::nullopt;
            }
            chunks.width = bigEndian(data);
            chunks.height = bigEndian(data + 4);
            if (chunks.width == 0 || chunks.height == 0 || chunks.width > kLargestSide ||
                chunks.height > kLargestSide) {
                return std::nullopt;
            }
            QByteArray onePixel(reinterpret_cast<const char*>(data), 13);
            onePixel.replace(0, 8, QByteArray::fromRawData("\0\0\0\1\0\0\0\1", 8));
            appendChunk(deflate, chunks.around, "IHDR", onePixel);
            stage = Stage::BeforeData;
        } else if (is("IDAT")) {
            if (stage == Stage::AfterData ||
                deflate.crc32(0, type, std::size_t(length) + 4) != bigEndian(data + length)) {
                return std::nullopt;
            }
            if (stage == Stage::BeforeData) {
                // One pixel's row, its filter byte and three zero bytes, as
                // one stored block of a zlib stream with its Adler-32.
                static const char kOneRow[] = "\x78\x01\x01\x04\x00\xfb\xff\0\0\0\0\0\x04\0\x01";
                appendChunk(deflate, chunks.around, "IDAT",
                            QByteArray::fromRawData(kOneRow, sizeof kOneRow - 1));
                stage = Stage::Data;
            }
            // Only bytes already read are overwritten: every chunk's data
            // lies behind its own header.
            std::memmove(bytes + chunks.dataBytes, data, length);
            chunks.dataBytes += length;
        } else {
            // A transparent colour makes Qt's reader give a picture with alpha.
            if (is("tRNS")) {
                return std::nullopt;
            }
            if (stage == Stage::Data) {
                stage = Stage::AfterData;
            }
            chunks.around.append(reinterpret_cast<const char*>(bytes + at), qsizetype(length) + 12);
            if (is("IEND")) {
                break;
            }
        }
        at += std::size_t(length) + 12;
    }
    if (stage != Stage::AfterData) {
        return std::nullopt;
    }
    return chunks;
}

// The Paeth predictor of PNG's filter 4, a pixel's three channels at once
// in 16-bit lanes: the one of left, above and above left nearest to
// left + above - above left, in that order on a tie.
__m128i paethNearest(__m128i left, __m128i above, __m128i aboveLeft) {
    const auto absolute = [](__m128i v) {
        return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
    };
    const __m128i towardsAbove = _mm_sub_epi16(above, aboveLeft);
    const __m128i towardsLeft = _mm_sub_epi16(left, aboveLeft);
    const __m128i byLeft = absolute(towardsAbove);
    const __m128i byAbove = absolute(towardsLeft);
    const __m128i byAboveLeft = absolute(_mm_add_epi16(towardsAbove, towardsLeft));
    const __m128i least = _mm_min_epi16(_mm_min_epi16(byLeft, byAbove), byAboveLeft);
    const __m128i takeLeft = _mm_cmpeq_epi16(least, byLeft);
    const __m128i takeAbove = _mm_cmpeq_epi16(least, byAbove);
    const __m128i aboveOrAboveLeft =
        _mm_or_si128(_mm_and_si128(takeAbove, above), _mm_andnot_si128(takeAbove, aboveLeft));
    return _mm_or_si128(_mm_and_si128(takeLeft, left),
                        _mm_andnot_si128(takeLeft, aboveOrAboveLeft));
}

__m128i loadPixel(const std::uint8_t* at) {
    const int packed = int(at[0]) | int(at[1]) << 8 | int(at[2]) << 16;
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), _mm_setzero_si128());
}

void storePixel(std::uint8_t* at, __m128i pixel) {
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel));
    at[0] = std::uint8_t(packed);
    at[1] = std::uint8_t(packed >> 8);
    at[2] = std::uint8_t(packed >> 16);
}

// Row `raw` of `bytes` bytes unfiltered by filter `type` into `row`, the row
// above unfiltered in `above` (zeros above the first); false for a filter
// PNG does not have.
bool unfilter(int type, const std::uint8_t* __restrict raw, const std::uint8_t* __restrict above,
              std::uint8_t* __restrict row, std::size_t bytes) {
    switch (type) {
        case 0:
            std::memcpy(row, raw, bytes);
            return true;
        case 1:
            for (std::size_t i = 0; i < bytes; ++i) {
                row[i] = std::uint8_t(raw[i] + (i >= kChannels ? row[i - kChannels] : 0));
            }
            return true;
        case 2: {
            std::size_t i = 0;
            for (; i + 16 <= bytes; i += 16) {
                const __m128i sum =
                    _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
            }
            for (; i < bytes; ++i) {
                row[i] = std::uint8_t(raw[i] + above[i]);
            }
            return true;
        }
        case 3:
            for (std::size_t i = 0; i < bytes; ++i) {
                const int left = i >= kChannels ? row[i - kChannels] : 0;
                row[i] = std::uint8_t(raw[i] + ((left + above[i]) >> 1));
            }
            return true;
        case 4: {
            __m128i left = _mm_setzero_si128();
            __m128i aboveLeft = _mm_setzero_si128();
            const __m128i low = _mm_set1_epi16(0xff);
            for (std::size_t i = 0; i < bytes; i += kChannels) {
                const __m128i up = loadPixel(above + i);
                const __m128i sum =
                    _mm_add_epi16(loadPixel(raw + i), paethNearest(left, up, aboveLeft));
                left = _mm_and_si128(sum, low);
                aboveLeft = up;
                storePixel(row + i, left);
            }
            return true;
        }
        default:
            return false;
    }
}

// The texts, colour space, resolution and offset Qt's reader reads from
// `chunks`, given to `picture`; false if Qt's reader does not read them as
// an RGB32 picture, or reads a text without a keyword: a QImage answers the
// empty key with all its texts run together, so that one cannot be given on.
bool takeQtsReading(const QByteArray& chunks, QImage& picture) {
    QBuffer buffer;
    buffer.setData(chunks);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage read = reader.read();
    if (read.isNull() || read.format() != QImage::Format_RGB32 ||
        read.textKeys().contains(QString())) {
        return false;
    }
    for (const QString& key : read.textKeys()) {
        picture.setText(key, read.text(key));
    }
    picture.setColorSpace(read.colorSpace());
    picture.setDotsPerMeterX(read.dotsPerMeterX());
    picture.setDotsPerMeterY(read.dotsPerMeterY());
    picture.setOffset(read.offset());
    return true;
}

}  // namespace

std::optional<QImage> decodePng(QByteArray file) {
    const Deflate* deflate = libdeflate();
    if (deflate == nullptr) {
        return std::nullopt;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    const std::optional<Chunks> chunks = readChunks(*deflate, bytes, std::size_t(file.size()));
    if (!chunks) {
        return std::nullopt;
    }
    const int width = int(chunks->width);
    const int height = int(chunks->height);
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull() || !takeQtsReading(chunks->around, picture)) {
        return std::nullopt;
    }
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        deflate->allocDecompressor(), deflate->freeDecompressor);
    if (!decompressor) {
        return std::nullopt;
    }
    // The filtered rows, a filter byte and three bytes a pixel each, are
    // inflated into the end of the picture's memory; unfiltered and widened
    // to four bytes a pixel from its start, row y then overwrites no more
    // than the filtered rows up to its own.
    const std::size_t rawRow = std::size_t(width) * kChannels + 1;
    const std::size_t rawBytes = rawRow * std::size_t(height);
    const auto pictureBytes = std::size_t(picture.sizeInBytes());
    std::uint8_t* const pixels = picture.bits();
    std::uint8_t* const raw = pixels + (pictureBytes - rawBytes);
    {
        const PageWarmer warmer(pixels, pictureBytes);
        std::size_t read = 0;
        std::size_t written = 0;
        if (deflate->zlibDecompress(decompressor.get(), bytes, chunks->dataBytes, raw, rawBytes,
                                    &read, &written) != LIBDEFLATE_SUCCESS ||
            read != chunks->dataBytes || written != rawBytes) {
            return std::nullopt;
        }
    }
    const std::size_t rowBytes = rawRow - 1;
    std::vector<std::uint8_t> rows(2 * rowBytes, 0);
    std::uint8_t* above = rows.data();
    std::uint8_t* row = above + rowBytes;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* filtered = raw + std::size_t(y) * rawRow;
        if (!unfilter(filtered[0], filtered + 1, above, row, rowBytes)) {
            return std::nullopt;
        }
        // RGB32 holds each pixel as the bytes B, G, R, 255 in memory.
        auto* out =
            reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * std::size_t(width) * 4);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + std::size_t(x) * kChannels;
            out[x] = 0xff000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        }
        std::swap(above, row);
    }
    return picture;
}
