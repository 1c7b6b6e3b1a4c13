// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What the process holds in memory, for the leak test and the long run.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include <unistd.h>

// g++ says __SANITIZE_ADDRESS__, clang __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define TAVOLINE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVOLINE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TAVOLINE_ADDRESS_SANITIZER)
// From the sanitizer runtime's public interface; g++ installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace test {

// Bytes of heap blocks allocated and not yet freed, exact to the byte. Under AddressSanitizer its
// own allocator counts them (freed blocks wait in its quarantine but no longer count); otherwise
// glibc's arenas and mmapped blocks.
inline std::int64_t liveHeapBytes()
{
#if defined(TAVOLINE_ADDRESS_SANITIZER)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

// Resident set size in bytes, from /proc/self/statm; -1 where it cannot be read.
inline std::int64_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0;
    std::int64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return -1;
    return residentPages * sysconf(_SC_PAGESIZE);
}

} // namespace test
