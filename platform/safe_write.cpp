// SPDX-License-Identifier: MIT
#include "safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// The file that `path` names once every symbolic link of its last component
// is followed; the path itself when that is no link or does not exist.
// Returns the errno value of a loop or of a component that cannot be looked at.
int followLinks(fs::path& path) {
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(info.st_mode)) {
            return 0;
        }
        if (links == kMaxLinks) {
            return ELOOP;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return errno;
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target is read from the folder that holds the link.
        path = fs::path(target).is_absolute() ? fs::path(target) : path.parent_path() / target;
    }
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string temporaryPrefix(const fs::path& file) {
    return file.filename().string() + ".tmp.";
}

// True when `digits` is a whole decimal number without sign that fits `value`.
bool readNumber(std::string_view digits, long long& value) {
    if (digits.empty() || digits.size() > 18) {
        return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size();
}

// The pid in a name "<prefix><pid>.<n>"; 0 when the name is not of that form.
pid_t temporaryOwner(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    long long pid = 0, counter = 0;
    if (dot == std::string_view::npos || !readNumber(name.substr(0, dot), pid) ||
        !readNumber(name.substr(dot + 1), counter) || pid <= 1 || pid > INT_MAX) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

// Removes the temporary files of `file` that programs no longer running left
// in its folder: regular files of our pattern and our user whose pid names no
// process. Links and other files are never followed or touched.
void removeLeftovers(const fs::path& file) {
    const int folder = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return;
    }
    const std::string prefix = temporaryPrefix(file);
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = temporaryOwner(entry->d_name, prefix);
        struct stat info {};
        if (owner == 0 || ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            continue;
        }
        if (::kill(owner, 0) != 0 && errno == ESRCH) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// A fresh name "<file>.tmp.<pid>.<n>" for which `make` (an exclusive create
// or link) succeeds; the errno value of the last try on failure.
template <typename Make>
int makeTemporaryName(const fs::path& file, fs::path& temporary, Make make) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folderOf(file) / (temporaryPrefix(file) + std::to_string(::getpid()) + "." +
                                      std::to_string(counter++));
        if (make(temporary)) {
            return 0;
        }
        if (errno != EEXIST) {
            const int error = errno;
            temporary.clear();
            return error;
        }
    }
    temporary.clear();
    return EEXIST;
}

// Writes every byte of `bytes` at `offset` onwards; the errno value of a
// failure (EIO for a write that makes no progress).
int writeAll(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return put < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += put;
    }
    return 0;
}

int closeChecked(int fd, int error) {
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        return errno;
    }
    return error;
}

// Fills the new file `fd` with `bytes` and flushes it to the disk, so that a
// crash after the swap finds the whole text. A replaced file's permission
// bits are taken over first.
int fillNewFile(int fd, std::string_view bytes, const struct stat* old) {
    if (old != nullptr && ::fchmod(fd, old->st_mode & 07777) != 0) {
        return errno;
    }
    if (const int error = writeAll(fd, bytes, 0)) {
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The new text in a file without a name, given one only when it is whole.
// Returns -1 when the file system offers no such files (the caller then
// uses a named one), else 0 or the errno value of the failure.
int replaceThroughUnnamedFile(const fs::path& file, std::string_view bytes, const struct stat* old,
                              fs::path& temporary) {
    const int fd = ::open(folderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    int error = fillNewFile(fd, bytes, old);
    if (error == 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        error = makeTemporaryName(file, temporary, [&](const fs::path& name) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
        if (error != 0) {
            ::close(fd);
            return -1;  // no /proc to link through
        }
    }
    return closeChecked(fd, error);
}

int replaceThroughNamedFile(const fs::path& file, std::string_view bytes, const struct stat* old,
                            fs::path& temporary) {
    int fd = -1;
    // Mode 0666 lets the umask decide for a new file.
    if (const int error = makeTemporaryName(file, temporary, [&](const fs::path& name) {
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            return fd >= 0;
        })) {
        return error;
    }
    return closeChecked(fd, fillNewFile(fd, bytes, old));
}

// Writes the new text beside `file` and renames it over `file`. On any
// failure the temporary file is gone and `file` is untouched.
int replaceFile(const fs::path& file, std::string_view bytes, const struct stat* old) {
    fs::path temporary;
    int error = replaceThroughUnnamedFile(file, bytes, old, temporary);
    if (error < 0) {
        error = replaceThroughNamedFile(file, bytes, old, temporary);
    }
    // The folder is not flushed after the rename: should the rename be lost
    // in a crash, the old file, which is whole, is still in place.
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0 && !temporary.empty()) {
        ::unlink(temporary.c_str());
    }
    return error;
}

// Rewrites the existing regular file `file` itself with `bytes`. A kill in
// the middle leaves it torn: see rewriteThroughWholeCopy.
int writeInPlace(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return closeChecked(fd, EINVAL);
    }
    const auto length = static_cast<off_t>(bytes.size());
    // The room for a longer text is taken before a byte of the old one is
    // overwritten; a file system that cannot reserve it is written anyway.
    if (length > info.st_size && ::fallocate(fd, 0, 0, length) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        const int error = errno;
        // Gives back what a partial reservation took; the reason reported
        // stays the reservation's own.
        const int restored = ::ftruncate(fd, info.st_size);
        static_cast<void>(restored);
        return closeChecked(fd, error);
    }
    int error = writeAll(fd, bytes, 0);
    if (error == 0 && ::ftruncate(fd, length) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    return closeChecked(fd, error);
}

// What begins the whole copy of a write in place, before the device and
// inode numbers of the file it is for and a line end; the new text follows.
constexpr std::string_view kWholeCopyMark = "vardelk whole copy of a write in place ";

fs::path wholeCopyOf(const fs::path& file) {
    return fs::path(file.string() + ".rewrite");
}

std::string wholeCopyHeader(const struct stat& file) {
    return std::string(kWholeCopyMark) + std::to_string(file.st_dev) + " " +
           std::to_string(file.st_ino) + "\n";
}

// Flushes the folder's list of names, so that a name given before a write
// in place is on the disk before that write is.
void flushFolder(const fs::path& file) {
    const int folder = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        static_cast<void>(::fsync(folder));
        ::close(folder);
    }
}

// Puts the header for `info` and `bytes`, flushed, under the name of the
// whole copy of `file`, which appears only once it is complete. The errno
// value of a failure, with nothing left behind.
int writeWholeCopy(const fs::path& file, const struct stat& info, std::string_view bytes) {
    fs::path temporary;
    int fd = -1;
    if (const int error = makeTemporaryName(file, temporary, [&](const fs::path& name) {
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            return fd >= 0;
        })) {
        return error;
    }
    const std::string header = wholeCopyHeader(info);
    int error = writeAll(fd, header, 0);
    if (error == 0) {
        error = writeAll(fd, bytes, static_cast<off_t>(header.size()));
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    error = closeChecked(fd, error);
    if (error == 0 && ::rename(temporary.c_str(), wholeCopyOf(file).c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    flushFolder(file);
    return 0;
}

// A write in place that a kill cannot leave torn: the whole new text is put
// beside the file first (see writeWholeCopy), the file is rewritten, and the
// copy goes. A program killed in between leaves the copy, from which
// completeInterruptedRewrite finishes the write. Where no file can be made
// beside it (a folder closed to writing), the file is rewritten all the same.
int rewriteThroughWholeCopy(const fs::path& file, const struct stat& info, std::string_view bytes) {
    const bool copied = writeWholeCopy(file, info, bytes) == 0;
    const int error = writeInPlace(file, bytes);
    if (copied) {
        ::unlink(wholeCopyOf(file).c_str());
    }
    return error;
}

// Reads the whole regular file `fd` of our user; nullopt when it is not one
// or cannot be read.
std::optional<std::string> readOwnFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t got =
            ::pread(fd, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        used += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace

int writeFileSafely(const fs::path& path, std::string_view bytes, ClosedFolder closedFolder) {
    fs::path file = path;
    if (const int error = followLinks(file)) {
        return error;
    }
    // A write in place that a kill cut short is finished first, so that no
    // copy of it stays behind beside a file written anew.
    completeInterruptedRewrite(file);
    struct stat old {};
    const bool exists = ::stat(file.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return errno;
    }
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            return EISDIR;
        }
        if (!S_ISREG(old.st_mode)) {
            return EINVAL;
        }
        // The superuser may write anything: the write bits are what the user
        // set to protect the file.
        if ((old.st_mode & 0222) == 0) {
            return EACCES;
        }
        if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
            return errno;
        }
    }
    removeLeftovers(file);
    if (exists && old.st_nlink > 1) {
        return rewriteThroughWholeCopy(file, old, bytes);
    }
    const int error = replaceFile(file, bytes, exists ? &old : nullptr);
    if (exists && (error == EACCES || error == EPERM) &&
        closedFolder == ClosedFolder::WriteInPlace) {
        return writeInPlace(file, bytes);
    }
    return error;
}

void completeInterruptedRewrite(const fs::path& path) {
    fs::path file = path;
    if (followLinks(file) != 0) {
        return;
    }
    const fs::path copy = wholeCopyOf(file);
    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    const std::optional<std::string> bytes = readOwnFile(fd);
    ::close(fd);
    if (!bytes || !bytes->starts_with(kWholeCopyMark)) {
        return;  // not ours
    }
    const std::size_t headerEnd = bytes->find('\n');
    struct stat info {};
    // A copy for a file that has since been replaced or removed is stale.
    if (headerEnd != std::string::npos && ::stat(file.c_str(), &info) == 0 &&
        S_ISREG(info.st_mode) && bytes->substr(0, headerEnd + 1) == wholeCopyHeader(info) &&
        writeInPlace(file, std::string_view(*bytes).substr(headerEnd + 1)) != 0) {
        return;  // kept for another try
    }
    ::unlink(copy.c_str());
}

UpdateLock::UpdateLock(const fs::path& path) {
    fs::path file = path;
    if (followLinks(file) != 0) {
        return;
    }
    folder_ = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= giveUp) {
            ::close(folder_);
            folder_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

UpdateLock::~UpdateLock() {
    if (folder_ >= 0) {
        ::close(folder_);  // which gives the lock back
    }
}
