// SPDX-License-Identifier: MIT
#include "page_warmer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

TEST(PageWarmer, WhatTheDecoderWritesMeanwhileIsKeptEverywhere) {
    // Fresh memory, odd in size and start, written from its start while the
    // pages are warmed from its end: every word must hold what was written,
    // the ones written before, during and after the warming alike.
    for (const std::size_t words : {std::size_t{9'000'001}, std::size_t{4'000'000}}) {
        SCOPED_TRACE(words);
        const auto block = std::make_unique_for_overwrite<std::uint32_t[]>(words + 1);
        std::uint32_t* const data = block.get() + 1;
        {
            const PageWarmer warmer(data, words * 4);
            for (std::size_t i = 0; i < words; ++i) {
                data[i] = std::uint32_t(i * 2654435761u);
            }
        }
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < words; ++i) {
            wrong += data[i] != std::uint32_t(i * 2654435761u);
        }
        EXPECT_EQ(wrong, 0u);
    }
}

}  // namespace
