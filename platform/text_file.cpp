// SPDX-License-Identifier: MIT
#include "text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "safe_write.h"

namespace {

// Writes `bytes` straight into `path`, an existing file that is no regular
// file: a device such as /dev/null or a named pipe. It is opened without
// waiting, so a pipe that nobody reads fails at once instead of hanging.
TextFileWrite writeInto(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return {false, qt_error_string(errno)};
    }
    // From here on every byte is written: a full pipe waits for its reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(left));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            const int error = put < 0 ? errno : EIO;
            ::close(fd);
            return {false, qt_error_string(error)};
        }
        data += put;
        left -= put;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        return {false, qt_error_string(errno)};
    }
    return {true, {}};
}

}  // namespace

TextFileWrite writeTextFile(const QString& path, const QByteArray& bytes) {
    // A temporary file renamed over a device or a named pipe would put a
    // regular file in its place (for the superuser even over /dev/null).
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        return writeInto(path, bytes);
    }
    // Unlike the settings file, an output file whose folder is closed is not
    // rewritten in place: the user is told and can choose another folder.
    const int error = writeFileSafely(QFile::encodeName(path).toStdString(),
                                      {bytes.constData(), static_cast<std::size_t>(bytes.size())},
                                      ClosedFolder::Fail);
    if (error != 0) {
        return {false, qt_error_string(error)};
    }
    return {true, {}};
}
