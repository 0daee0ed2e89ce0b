// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Asks the system to back `size` bytes at `data` with large (2 MiB) pages
// as they are first written: for buffers of megabytes that one text fills,
// such as the text itself and its token ids. With 4 KiB pages the first
// write to each page faults, and on a large text those faults took a
// quarter of the time of measuring it. Only a hint: smaller buffers, and
// systems without the hint, are left as they are.
inline void AdviseLargePages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kLargePage = std::size_t{1} << 21;
    constexpr std::uintptr_t kPage = 4096;
    if (size < 2 * kLargePage) return;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (at + size) & ~(kPage - 1);
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a refusal changes nothing
#else
    (void)data;
    (void)size;
#endif
}
