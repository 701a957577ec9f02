// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <future>
#include <optional>

#include "picture_reader.h"
#include "picture_source.h"

// A picture file named at start, read on a thread of its own while the
// program builds its window, as the window would read it: the version of
// the file first, then its picture. The reading is the window's to take
// once, when it loads that file.
class PictureReadAhead {
public:
    // Starts reading `path`. Destroyed, it waits for a reading not taken.
    explicit PictureReadAhead(std::filesystem::path path);

    struct Reading {
        std::optional<FileVersion> version;  // the file's before it was read
        PictureReadResult read;
    };
    // The reading of `path`, waited for, if `path` is the file read ahead
    // and the reading has not been taken yet; else nothing. A reading that
    // failed is not given: the reason is worded anew where it is shown,
    // in the language of the window.
    [[nodiscard]] std::optional<Reading> take(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
    std::future<Reading> reading_;
};
