// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property of a fuzz target that failed: prints what was expected and
// aborts, so libFuzzer keeps the input that broke it.
inline void fuzzCheck(bool holds, std::string_view property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property failed: %.*s\n", static_cast<int>(property.size()),
                     property.data());
        std::abort();
    }
}
