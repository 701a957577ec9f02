// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// One version of a file: its identity and the times its content and its
// entry last changed. A rewrite, a replacement by another file and a change
// of length all give another version.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// Where a picture came from.
struct PictureSource {
    // The file as the file system names it (its bytes, which need not be
    // valid UTF-8); empty for a picture from the clipboard or dropped as data.
    std::filesystem::path path;
    int page = 0;  // the page of a file that holds several, 0 for the first
    // The file's version when the picture was read; nothing when not a file.
    std::optional<FileVersion> version;
    // The SHA-256 of the file's bytes in lower-case hexadecimal, once
    // sourceDigest has computed it; empty before.
    std::string sha256;
    // How a document's page was drawn: a PDF page at `dpi` dots per inch, an
    // SVG drawing `size` pixels on its longer side; 0 for stored pixels.
    int dpi = 0;
    int size = 0;
};

// The version of the file `path` now; nothing when it cannot be looked at.
[[nodiscard]] std::optional<FileVersion> fileVersion(const std::filesystem::path& path);

// The source of a picture that was just read from `path`, whose version was
// `readFrom` before the read: the path, the page and that version, or no
// version when the file is another now (it changed while it was read). The
// digest is left for later, so that reading a picture costs no second pass
// over its file.
[[nodiscard]] PictureSource fileSource(const std::filesystem::path& path,
                                       const std::optional<FileVersion>& readFrom, int page = 0);

// The SHA-256 of the source's file, computed on the first call and kept in
// `source`. Empty when the source is no file, or when its file cannot be
// read or is no longer the version that was read: the bytes the picture
// came from are then gone and no digest describes them.
const std::string& sourceDigest(PictureSource& source);
