// SPDX-License-Identifier: MIT
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "fuzz_gui_application.h"
#include "fuzz_work_folder.h"
#include "picture_reader.h"

namespace fs = std::filesystem;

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

QString picturePath() {
    static const FuzzWorkFolder folder("picture");
    return QString::fromStdString(folder.path() / "picture.bmp");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(argc, argv);
    // A picture may take half of the machine's memory; the fuzzer allows less.
    setPictureMemoryLimit(256);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qint64 declared = declaredBmpLength(bytes);
    fuzzCheck(declared >= 0, "a declared length is never negative");

    const QString path = picturePath();
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                      file.write(bytes) == bytes.size(),
                  "the fuzz input can be written to a file");
    }
    const PictureReadResult result = readPictureFile(path);
    fuzzCheck(int(!result.image.isNull()) + int(!result.error.isEmpty()) +
                      int(!result.document.isEmpty()) ==
                  1,
              "the reader gives a picture, a reason or a document to draw, only one of them");
    if (bytes.startsWith("BM") && declared > bytes.size()) {
        fuzzCheck(result.image.isNull(), "a BMP cut short is refused");
    }
    if (!result.image.isNull()) {
        fuzzCheck(result.image.width() > 0 && result.image.height() > 0, "a picture has pixels");
    }
    return 0;
}
