// SPDX-License-Identifier: MIT
#pragma once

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
// - The temporary files of this file ("<name>.tmp.<pid>.<n>", regular files
//   of the same user) whose process no longer exists are removed first: they
//   are what a program killed while writing leaves behind.
// An existing folder fails with EISDIR, and anything else that is no regular
// file (a device, a pipe) with EINVAL: such a file is not ours to replace.
[[nodiscard]] int writeFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                  ClosedFolder closedFolder);
