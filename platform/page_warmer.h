// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Makes the kernel give a freshly allocated block its memory on other
// threads while this one fills it: the first write to each page of a large
// picture otherwise stops its decoder for the kernel to find and clear the
// page, as long as the decoding itself on a slow machine. The pages are
// taken from the block's end backwards, towards the decoder writing from
// its start; what they hold is never changed (the kernel prefaults them as
// for a write), so the decoder may write anywhere meanwhile. Where the
// kernel cannot do this, nothing happens.
class PageWarmer {
public:
    PageWarmer(void* block, std::size_t bytes);
    // Stops at the next step and waits for the threads.
    ~PageWarmer();
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;

private:
    char* first_ = nullptr;  // the whole pages inside the block
    std::atomic<long> next_{0};
    std::atomic<bool> stopped_{false};
    std::vector<std::thread> threads_;
};
