// SPDX-License-Identifier: MIT
#include "jpeg_decoder.h"

#include <dlfcn.h>
#include <turbojpeg.h>

#include <memory>

#include "page_warmer.h"

namespace {

// The library is loaded with the first JPEG, not at start: a program that
// opens none never maps it.
struct TurboJpeg {
    // The types are taken from turbojpeg.h, so calls through these pointers are checked by the
    // compiler although the addresses are found at run time.
    decltype(&tjInitDecompress) initDecompress = nullptr;
    decltype(&tjDestroy) destroy = nullptr;
    decltype(&tjDecompressHeader3) decompressHeader = nullptr;
    decltype(&tjDecompress2) decompress = nullptr;
};

const TurboJpeg* turboJpeg() {
    // The static makes the load happen once, even when several threads ask together. A failure is
    // kept as well: later calls get nullptr without another attempt.
    static const TurboJpeg* const loaded = []() -> const TurboJpeg* {
        // The handle is never closed, so the addresses taken from it stay valid until the process
        // ends.
        void* library = ::dlopen("libturbojpeg.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static TurboJpeg functions;
        functions.initDecompress =
            reinterpret_cast<decltype(&tjInitDecompress)>(::dlsym(library, "tjInitDecompress"));
        functions.destroy = reinterpret_cast<decltype(&tjDestroy)>(::dlsym(library, "tjDestroy"));
        functions.decompressHeader = reinterpret_cast<decltype(&tjDecompressHeader3)>(
            ::dlsym(library, "tjDecompressHeader3"));
        functions.decompress =
            reinterpret_cast<decltype(&tjDecompress2)>(::dlsym(library, "tjDecompress2"));
        // All four or none: decodeJpeg tests only the table's pointer before it calls through the
        // members.
        if (functions.initDecompress == nullptr || functions.destroy == nullptr ||
            functions.decompressHeader == nullptr || functions.decompress == nullptr) {
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

}  // namespace

std::optional<QImage> decodeJpeg(const QByteArray& file) {
    const TurboJpeg* tj = turboJpeg();
    if (tj == nullptr) {
        return std::nullopt;
    }
    // Every return below releases the decoder through this pointer.
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tj->initDecompress(), tj->destroy);
    if (!decoder) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    const auto size = static_cast<unsigned long>(file.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    // The header is read first for the size of the image to allocate and for the colour space, so
    // CMYK files, for example, are turned away before any memory is taken for pixels.
    if (tj->decompressHeader(decoder.get(), bytes, size, &width, &height, &subsampling,
                             &colourSpace) != 0 ||
        (colourSpace != TJCS_YCbCr && colourSpace != TJCS_GRAY)) {
        return std::nullopt;
    }
    // The image is null when its memory cannot be had.
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        return std::nullopt;
    }
    // Must stay declared after `picture`: locals are destroyed in reverse order, so the warmer's
    // threads are joined before a failed decode frees the block they work on.
    const PageWarmer warmer(picture.bits(), std::size_t(picture.sizeInBytes()));
    // RGB32 holds each pixel as the bytes B, G, R, 255 in memory.
    if (tj->decompress(decoder.get(), bytes, size, picture.bits(), width,
                       int(picture.bytesPerLine()), height, TJPF_BGRX, 0) != 0) {
        return std::nullopt;
    }
    return picture;
}
