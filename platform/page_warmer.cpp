// SPDX-License-Identifier: MIT
#include "page_warmer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

// Large enough that a step costs one call, small enough that the decoder
// rarely waits for a step under way.
constexpr std::size_t kStepBytes = std::size_t{4} << 20;
// Below this the decoder faults the pages in less time than threads take to start.
constexpr std::size_t kSmallestBlock = std::size_t{16} << 20;
constexpr unsigned kMostThreads = 3;

}  // namespace

PageWarmer::PageWarmer(void* block, std::size_t bytes) {
    if (bytes < kSmallestBlock) {
        return;
    }
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(block) + page - 1) / page * page;
    const auto end = (std::uintptr_t(block) + bytes) / page * page;
    first_ = reinterpret_cast<char*>(begin);
    const std::size_t whole = end - begin;
    next_ = long((whole + kStepBytes - 1) / kStepBytes) - 1;
    const unsigned threads = std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()) - 1);
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this, whole] {
            for (long step = next_--; step >= 0 && !stopped_; step = next_--) {
                const std::size_t at = std::size_t(step) * kStepBytes;
                if (::madvise(first_ + at, std::min(kStepBytes, whole - at), MADV_POPULATE_WRITE) != 0) {
                    return;
                }
            }
        });
    }
}

PageWarmer::~PageWarmer() {
    stopped_ = true;
    for (std::thread& thread : threads_) {
        thread.join();
    }
}
