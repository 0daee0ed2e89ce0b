// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/LargePages.h"

// Memory for one large page's Gumbo tree, handed to Gumbo through its
// allocator hooks and freed all at once with the pool. Blocks of up to 4 KiB
// come from slabs of one block size each, carved from 2 MiB regions mapped on
// their own (in huge pages where the system allows); larger blocks come from
// malloc. A 20 MB page makes about 1.8 million blocks: here they carry no
// header each and are freed without a walk of the tree.
class GumboPool {
public:
    GumboPool() = default;
    GumboPool(const GumboPool&) = delete;
    GumboPool& operator=(const GumboPool&) = delete;
    ~GumboPool();

    // Gumbo's allocator and deallocator: it does not check for null, so no
    // memory ends the parse with std::bad_alloc (the pool frees what it took).
    static void* Allocate(void* pool, std::size_t size);
    static void Free(void* pool, void* block);

private:
    static constexpr std::size_t kSlab = std::size_t{1} << 16;
    static constexpr std::size_t kRegion = large_pages::kSize;  // a huge page
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::uint32_t kClasses = 32 + (kLargest - 256) / 64 + 1;
    static constexpr std::uint32_t kLargeClass = kClasses;

    // At the start of every slab: the size class of its blocks.
    struct Slab {
        std::uint32_t sizeClass;
    };
    // A large block's slab: kLargeClass, and the list of large blocks.
    struct Large {
        Slab slab;
        Large* previous;
        Large* next;
    };
    static constexpr std::size_t kSlabHeader = 16;
    static constexpr std::size_t kLargeHeader = (sizeof(Large) + 15) / 16 * 16;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Class {
        FreeBlock* free = nullptr;
        char* next = nullptr;  // unused room of the newest slab
        char* end = nullptr;
    };

    static std::uint32_t ClassOf(std::size_t size) {
        if (size <= 256) return static_cast<std::uint32_t>(std::max<std::size_t>(size, 1) + 7) / 8;
        return static_cast<std::uint32_t>(32 + (size - 256 + 63) / 64);
    }
    static std::size_t ClassSize(std::uint32_t sizeClass) {
        return sizeClass <= 32 ? std::size_t{sizeClass} * 8 : 256 + std::size_t{sizeClass - 32} * 64;
    }
    static Slab* SlabOf(void* block) {
        return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlab - 1));
    }

    void* Take(std::size_t size);
    void Give(void* block);
    char* NewSlab();
    void* TakeLarge(std::size_t size);
    // A region of its own mapping, aligned to its size, so that it is given
    // back to the system with the pool whatever malloc's thresholds are.
    static char* MapRegion();

    std::array<Class, kClasses> classes_{};
    std::vector<char*> regions_;
    char* regionNext_ = nullptr;
    char* regionEnd_ = nullptr;
    Large* large_ = nullptr;
};

