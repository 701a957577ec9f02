// SPDX-License-Identifier: MIT
// Loaded into a program under measurement by measure.sh (LD_PRELOAD): notes
// every moment the program puts the pixels of a painted window on the X
// server, as nanoseconds of CLOCK_REALTIME, a line each, at the end of the
// file that VARDELK_FIRST_PAINT_FILE names: the first line is the first
// paint, the last one, once the program is idle, the paint that settled the
// window. Qt's X11 backing store flushes a painted window with one of the
// three xcb requests below; a program drawing through Xlib (the peers that
// peer.sh measures) with one of the three Xlib calls after them. Smaller
// images (cursors) do not count.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" {
struct xcb_connection_t;
struct _XDisplay;
struct _XGC;
struct _XImage;
struct xcb_void_cookie_t {
    unsigned int sequence;
};
}

namespace {

constexpr int kSmallestWindowArea = 200 * 200;

void noteFirstPaint(int width, int height) {
    if (width * height < kSmallestWindowArea) {
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const char* path = std::getenv("VARDELK_FIRST_PAINT_FILE");
    if (path == nullptr) {
        return;
    }
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, "%lld\n",
                      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // One write of a whole line, so that a reader never sees half of one.
    const int file = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(file, text, std::size_t(length));
        ::close(file);
    }
}

// The real function. Qt's X11 plugin is opened after this probe, with its
// libraries out of the global scope, so they are looked up by name too.
template <typename Function>
Function next(const char* name, const char* library) {
    void* real = ::dlsym(RTLD_NEXT, name);
    if (real == nullptr) {
        if (void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
            real = ::dlsym(handle, name);
        }
    }
    if (real == nullptr) {
        std::fprintf(stderr, "first_paint_probe: %s not found\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(real);
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    std::uint32_t segment, std::uint32_t offset) {
    using Function = xcb_void_cookie_t (*)(
        xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
        std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
        std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const Function real = next<Function>("xcb_shm_put_image", "libxcb-shm.so.0");
    const xcb_void_cookie_t cookie =
        real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
             depth, format, sendEvent, segment, offset);
    noteFirstPaint(srcWidth, srcHeight);
    return cookie;
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format, std::uint32_t drawable,
                                std::uint32_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t dstX, std::int16_t dstY, std::uint8_t leftPad,
                                std::uint8_t depth, std::uint32_t dataLength,
                                const std::uint8_t* data) {
    using Function = xcb_void_cookie_t (*)(
        xcb_connection_t*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
        std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t, const std::uint8_t*);
    static const Function real = next<Function>("xcb_put_image", "libxcb.so.1");
    const xcb_void_cookie_t cookie =
        real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
    noteFirstPaint(width, height);
    return cookie;
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, std::uint32_t source, std::uint32_t target,
                                std::uint32_t gc, std::int16_t srcX, std::int16_t srcY,
                                std::int16_t dstX, std::int16_t dstY, std::uint16_t width,
                                std::uint16_t height) {
    using Function = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t,
                                           std::uint32_t, std::int16_t, std::int16_t, std::int16_t,
                                           std::int16_t, std::uint16_t, std::uint16_t);
    static const Function real = next<Function>("xcb_copy_area", "libxcb.so.1");
    const xcb_void_cookie_t cookie =
        real(c, source, target, gc, srcX, srcY, dstX, dstY, width, height);
    noteFirstPaint(width, height);
    return cookie;
}

// Xlib's own requests, which do not go through the xcb calls above.
int XPutImage(_XDisplay* display, unsigned long drawable, _XGC* gc, _XImage* image, int srcX,
              int srcY, int dstX, int dstY, unsigned width, unsigned height) {
    using Function =
        int (*)(_XDisplay*, unsigned long, _XGC*, _XImage*, int, int, int, int, unsigned, unsigned);
    static const Function real = next<Function>("XPutImage", "libX11.so.6");
    const int result = real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height);
    noteFirstPaint(int(width), int(height));
    return result;
}

int XShmPutImage(_XDisplay* display, unsigned long drawable, _XGC* gc, _XImage* image, int srcX,
                 int srcY, int dstX, int dstY, unsigned width, unsigned height, int sendEvent) {
    using Function = int (*)(_XDisplay*, unsigned long, _XGC*, _XImage*, int, int, int, int,
                             unsigned, unsigned, int);
    static const Function real = next<Function>("XShmPutImage", "libXext.so.6");
    const int result =
        real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
    noteFirstPaint(int(width), int(height));
    return result;
}

int XCopyArea(_XDisplay* display, unsigned long source, unsigned long target, _XGC* gc, int srcX,
              int srcY, unsigned width, unsigned height, int dstX, int dstY) {
    using Function = int (*)(_XDisplay*, unsigned long, unsigned long, _XGC*, int, int, unsigned,
                             unsigned, int, int);
    static const Function real = next<Function>("XCopyArea", "libX11.so.6");
    const int result = real(display, source, target, gc, srcX, srcY, width, height, dstX, dstY);
    noteFirstPaint(int(width), int(height));
    return result;
}
}
