// SPDX-License-Identifier: MIT
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz_check.h"

// A private folder for a target's files, removed when the run ends. It lies
// in $VARDELK_FUZZ_WORK when set (scripts/fuzz.sh checks that folder is left
// empty), else in /dev/shm where there is one, which keeps the file work (and
// a writer's fsync) off the disk.
class FuzzWorkFolder {
public:
    explicit FuzzWorkFolder(const std::string& name) {
        namespace fs = std::filesystem;
        const char* const chosen = std::getenv("VARDELK_FUZZ_WORK");
        const fs::path base = chosen != nullptr && *chosen != '\0' ? fs::path(chosen)
                              : fs::is_directory("/dev/shm")       ? fs::path("/dev/shm")
                                                                   : fs::temp_directory_path();
        std::string pattern = base / ("vardelk-fuzz-" + name + "-XXXXXX");
        fuzzCheck(::mkdtemp(pattern.data()) != nullptr, "a work folder can be made");
        path_ = pattern;
    }
    ~FuzzWorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzWorkFolder(const FuzzWorkFolder&) = delete;
    FuzzWorkFolder& operator=(const FuzzWorkFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
