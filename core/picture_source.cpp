// SPDX-License-Identifier: MIT
#include "picture_source.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ties a picture to the exact version of the file it was read from, by comparing stat results
// taken around each read. fileSource keeps a version only if it was the same before and after the
// picture was read. sourceDigest later hashes the file only while that version still stands, so
// the digest belongs to the bytes the picture came from.
FileVersion versionOf(const struct stat& info) {
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
            info.st_mtim.tv_sec,        info.st_mtim.tv_nsec,       info.st_ctim.tv_sec,
            info.st_ctim.tv_nsec};
}

// Asks the descriptor, not the path: the answer is about the file being read even if the path
// names another by now.
std::optional<FileVersion> versionOfOpen(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return versionOf(info);
}

// The digest of the file open as `descriptor`, if it is `expected` before
// and after the whole file was read.
std::optional<std::string> digestOf(int descriptor, const FileVersion& expected) {
    // An empty result differs from every version, so a failed fstat ends here too.
    if (versionOfOpen(descriptor) != expected) {
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (true) {
        const ssize_t got = ::read(descriptor, chunk.data(), size_t(chunk.size()));
        // A signal came before any byte was read; the same read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        // A read may return less than the chunk holds, so only the bytes it got are hashed.
        hash.addData(QByteArrayView(chunk.constData(), got));
    }
    // A write during the loop could have mixed old and new bytes in the hash.
    if (versionOfOpen(descriptor) != expected) {
        return std::nullopt;
    }
    return hash.result().toHex().toStdString();
}

}  // namespace

std::optional<FileVersion> fileVersion(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return versionOf(info);
}

PictureSource fileSource(const std::filesystem::path& path,
                         const std::optional<FileVersion>& readFrom, int page) {
    PictureSource source{path, page, fileVersion(path), {}};
    if (source.version != readFrom) {
        source.version.reset();
    }
    return source;
}

const std::string& sourceDigest(PictureSource& source) {
    // Only success is kept: after a failure the digest stays empty and the next call tries again.
    if (!source.sha256.empty() || !source.version) {
        return source.sha256;
    }
    // Without waiting: a FIFO put in the file's place would wait for a writer.
    const int descriptor =
        ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return source.sha256;
    }
    if (const std::optional<std::string> digest = digestOf(descriptor, *source.version)) {
        source.sha256 = *digest;
    }
    ::close(descriptor);
    return source.sha256;
}
