// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace large_pages {

inline constexpr std::size_t kSize = std::size_t{1} << 21;

// Asks for large pages behind the whole pages of [begin, end). Only a hint:
// a refusal, or a system without it, changes nothing.
inline void Advise(std::uintptr_t begin, std::uintptr_t end) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)end;
#endif
}

}  // namespace large_pages

// Asks the system to back `size` bytes at `data` with large (2 MiB) pages
// as they are first written: for buffers of megabytes that one text fills,
// such as the text itself and its token ids. With 4 KiB pages the first
// write to each page faults, and on a large text those faults took a
// quarter of the time of measuring it. Only a hint: smaller buffers are
// left as they are.
inline void AdviseLargePages(void* data, std::size_t size) {
    constexpr std::uintptr_t kPage = 4096;
    if (size < 2 * large_pages::kSize) return;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    large_pages::Advise((at + kPage - 1) & ~(kPage - 1), (at + size) & ~(kPage - 1));
}

// An allocator for blocks of a megabyte or more, such as a text's token ids
// or the slots of a map of its words: such a block is rounded up to whole
// large pages, starts on one and is advised as above, so that neither its
// first writes fault page by small page (the start of a block that merely
// holds large pages does) nor its look-ups at random miss the address cache
// (TLB). Smaller blocks are allocated as usual.
template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (!Large(n)) return std::allocator<T>().allocate(n);
        const std::size_t size = RoundedSize(n);
        void* block = std::aligned_alloc(large_pages::kSize, size);
        if (block == nullptr) throw std::bad_alloc();
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        large_pages::Advise(at, at + size);
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) {
        if (!Large(n)) return std::allocator<T>().deallocate(block, n);
        std::free(block);
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const { return true; }

private:
    static bool Large(std::size_t n) { return n >= (std::size_t{1} << 20) / sizeof(T); }
    static std::size_t RoundedSize(std::size_t n) {
        return (n * sizeof(T) + large_pages::kSize - 1) / large_pages::kSize * large_pages::kSize;
    }
};
