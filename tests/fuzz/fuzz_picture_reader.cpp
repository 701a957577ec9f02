#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz_check.h"
#include "picture_reader.h"

// The loading step of a picture file on arbitrary bytes: readPictureFile on a
// file holding them, and declaredBmpLength on them directly. Whatever the
// bytes, the reader gives either a picture or a reason, never both and never
// neither; a BMP whose header declares more data than the file holds is never
// handed on as a picture; a picture that is handed on has pixels.
//
// Qt reads images without a display: the application object runs on the
// offscreen platform, as in the program's own tests, so the image plugins
// (JPEG, GIF, ...) are loaded as the program loads them.

namespace {

std::unique_ptr<QGuiApplication> application;
std::unique_ptr<QTemporaryDir> folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application = std::make_unique<QGuiApplication>(*argc, *argv);
    // /dev/shm keeps the file work off the disk.
    folder = std::make_unique<QTemporaryDir>(QDir("/dev/shm").exists()
                                                 ? QStringLiteral("/dev/shm/vardelk-fuzz-XXXXXX")
                                                 : QDir::tempPath() + "/vardelk-fuzz-XXXXXX");
    fuzzCheck(folder->isValid(), "a work folder can be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qint64 declared = declaredBmpLength(bytes);
    fuzzCheck(declared >= 0, "a declared length is never negative");

    const QString path = folder->filePath(QStringLiteral("picture.bmp"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                      file.write(bytes) == bytes.size(),
                  "the fuzz input can be written to a file");
    }
    const PictureReadResult result = readPictureFile(path);
    fuzzCheck(result.image.isNull() != result.error.isEmpty(),
              "the reader gives a picture or a reason, never both, never neither");
    if (bytes.startsWith("BM") && declared > bytes.size()) {
        fuzzCheck(result.image.isNull(), "a BMP cut short is refused");
    }
    if (!result.image.isNull()) {
        fuzzCheck(result.image.width() > 0 && result.image.height() > 0, "a picture has pixels");
    }
    return 0;
}
