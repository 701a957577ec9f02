// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cstdio>

// The resident memory of this process in bytes, from /proc/self/statm
// (its second field counts resident pages); 0 when it cannot be read.
inline long long residentBytes() {
    long long pages = 0;
    long long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    const bool read = std::fscanf(statm, "%lld %lld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * ::sysconf(_SC_PAGESIZE) : 0;
}

// AddressSanitizer keeps freed memory in quarantine, so resident memory says
// nothing about our own use under it; LeakSanitizer checks that build instead.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentMemoryIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kResidentMemoryIsMeaningful = false;
#else
inline constexpr bool kResidentMemoryIsMeaningful = true;
#endif
#else
inline constexpr bool kResidentMemoryIsMeaningful = true;
#endif
