// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

// Writing a whole file so that neither a failure nor a crash loses it, and so
// that what the user set up around it (its protection, its links, its
// permissions) stays as it is. Plain C++ with no Qt: the settings file and the
// output file are both written through it.

// What to do when the file's folder does not let a new file be made beside it.
enum class ClosedFolder {
    Fail,          // the write fails: the file is never rewritten where a crash could cut it
    WriteInPlace,  // the file itself is rewritten (there is no other way to update it)
};

// Creates or replaces the file at `path` with exactly `bytes`. Returns 0 on
// success, else the errno value that says why nothing was written.
//
// - A symbolic link is followed to its final target, which is created when it
//   does not exist yet (its folder must); the link itself stays. More than 40
//   links in a row (a loop) fail with ELOOP.
// - An existing file that the user cannot write fails with the system's
//   reason (EACCES, EROFS); so does one without any write bit (EACCES), for
//   the superuser too: the missing bits are the user's protection.
// - Ordinarily the new text goes to a temporary file in the same folder, is
//   flushed to the disk, and then takes the file's place at once, with the
//   permission bits of the file it replaces. The temporary file has no name
//   where the file system allows it (O_TMPFILE); otherwise, and for the
//   moment of the swap, it is "<name>.tmp.<pid>.<n>".
// - A file with more than one hard link is rewritten in place, so that all of
//   its names keep showing one file; so is a file whose folder is closed to
//   writing, when `closedFolder` says so. In place, the room for a longer
//   text is taken first, so a full disk fails before anything changes; then
//   the whole text is written, the file cut to its length and flushed.
//   Before a file with several links is rewritten, the whole new text is put
//   beside it, flushed, as "<name>.rewrite" (made under a temporary name and
//   renamed once complete), and removed once the file is rewritten: a program
//   killed in between leaves it for completeInterruptedRewrite, which every
//   write of the file calls first. A folder closed to writing has no room
//   for it; such a file is rewritten without.
// - The temporary files of this file ("<name>.tmp.<pid>.<n>", regular files
//   of the same user) whose process no longer exists are removed first: they
//   are what a program killed while writing leaves behind.
// An existing folder fails with EISDIR, and anything else that is no regular
// file (a device, a pipe) with EINVAL: such a file is not ours to replace.
[[nodiscard]] int writeFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                  ClosedFolder closedFolder);

// Finishes a write in place that a killed program left unfinished: when the
// file that `path` finally names has a "<name>.rewrite" of our user made for
// that very file (the same device and inode), the file is rewritten with the
// text it holds, and it is removed. One made for a file that has since been
// replaced or removed is only removed; any other file of that name is left
// alone. Call before the file is read, holding its UpdateLock.
void completeInterruptedRewrite(const std::filesystem::path& path);

// While it lives, no other UpdateLock of the same file is held: an exclusive
// lock on the folder of the file that `path` finally names (a folder's
// identity stays while the file is replaced). It waits for another holder up
// to kLockWait, and then goes on without the lock, as it does when the folder
// cannot be opened: a program that hangs with the lock must not keep another
// from ending.
class UpdateLock {
public:
    static constexpr std::chrono::milliseconds kLockWait{3000};

    explicit UpdateLock(const std::filesystem::path& path);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    [[nodiscard]] bool held() const { return folder_ >= 0; }

private:
    int folder_ = -1;
};
