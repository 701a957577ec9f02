// SPDX-License-Identifier: MIT
#include "picture_read_ahead.h"

#include <utility>

// Reads one file on a thread started by the constructor and hands the result over at most once,
// through a future.
PictureReadAhead::PictureReadAhead(std::filesystem::path path)
    : path_(std::move(path)), reading_(std::async(std::launch::async, [path = path_] {
          Reading reading;
          reading.version = fileVersion(path);
          reading.read = readPictureFile(path);
          return reading;
      })) {}

std::optional<PictureReadAhead::Reading> PictureReadAhead::take(const std::filesystem::path& path) {
    if (path != path_ || !reading_.valid()) {
        return std::nullopt;
    }
    // Blocks until the thread is done and leaves the future invalid, so a failed reading is used
    // up too.
    Reading reading = reading_.get();
    if (reading.read.image.isNull() && reading.read.document.isEmpty()) {
        return std::nullopt;
    }
    return reading;
}
