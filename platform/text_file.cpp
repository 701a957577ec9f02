#include "text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the file at once and says how
    // much it wrote. Buffered, the bytes would reach the file only at commit,
    // and commit takes no notice of that write failing (a disk that fills
    // up): it would put the cut file in place and report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return {false, file.errorString()};
    }
    // A short write (the disk filled up part way) is followed by one for the
    // rest, which then fails and says why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 put = file.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return {false, error};
        }
        done += put;
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}
