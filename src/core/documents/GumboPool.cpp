// SPDX-License-Identifier: MIT
#include "documents/GumboPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

// Serves small requests from the free list of their size class, then from the newest slab, then
// from a fresh slab cut from a region; larger ones stand alone. A freed block finds its class by
// masking its address down to the slab's start, so each slab and large block must be aligned to
// kSlab. The destructor releases everything, and nothing here locks.
GumboPool::~GumboPool() {
    while (large_ != nullptr) std::free(std::exchange(large_, large_->next));
    for (char* region : regions_) munmap(region, kRegion);
}

void* GumboPool::Allocate(void* pool, std::size_t size) { return static_cast<GumboPool*>(pool)->Take(size); }

void GumboPool::Free(void* pool, void* block) { static_cast<GumboPool*>(pool)->Give(block); }

void* GumboPool::Take(std::size_t size) {
    if (size > kLargest) return TakeLarge(size);
    const std::uint32_t sizeClass = ClassOf(size);
    Class& blocks = classes_[sizeClass];
    if (blocks.free != nullptr) return std::exchange(blocks.free, blocks.free->next);
    const std::size_t blockSize = ClassSize(sizeClass);
    // Both pointers start as null, so a class's first request also gets a slab. Any room too small
    // for a block stays unused.
    if (static_cast<std::size_t>(blocks.end - blocks.next) < blockSize) {
        char* slab = NewSlab();
        reinterpret_cast<Slab*>(slab)->sizeClass = sizeClass;
        blocks.next = slab + kSlabHeader;
        blocks.end = slab + kSlab;
    }
    return std::exchange(blocks.next, blocks.next + blockSize);
}

void GumboPool::Give(void* block) {
    if (block == nullptr) return;
    Slab* slab = SlabOf(block);
    if (slab->sizeClass == kLargeClass) {
        auto* large = reinterpret_cast<Large*>(slab);
        (large->previous != nullptr ? large->previous->next : large_) = large->next;
        if (large->next != nullptr) large->next->previous = large->previous;
        std::free(large);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = std::exchange(classes_[slab->sizeClass].free, free);
}

char* GumboPool::NewSlab() {
    if (regionNext_ == regionEnd_) {
        // Reserved before mapping, so that push_back cannot throw and leave the new region without
        // an owner.
        regions_.reserve(regions_.size() + 1);
        char* region = MapRegion();
        regions_.push_back(region);
        regionNext_ = region;
        regionEnd_ = region + kRegion;
    }
    return std::exchange(regionNext_, regionNext_ + kSlab);
}

char* GumboPool::MapRegion() {
    void* mapped = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // Mapping twice the size leaves room for an aligned region: with 2 MiB regions, a start at 3
    // MiB keeps 4 to 6 and unmaps 3 to 4 and 6 to 7.
    const std::uintptr_t aligned = (start + kRegion - 1) & ~(kRegion - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + kRegion), start + kRegion - aligned);
    // One page fault for the region, not one for each 4 KiB of it: the
    // tree fills its regions anyway.
    large_pages::Advise(aligned, aligned + kRegion);
    return reinterpret_cast<char*>(aligned);
}

void* GumboPool::TakeLarge(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() - kLargeHeader - kSlab) throw std::bad_alloc();
    // Rounded up to whole slabs, as aligned_alloc wants a multiple of the alignment; the check
    // above keeps the sum from wrapping.
    const std::size_t bytes = (size + kLargeHeader + kSlab - 1) / kSlab * kSlab;
    auto* large = static_cast<Large*>(std::aligned_alloc(kSlab, bytes));
    if (large == nullptr) throw std::bad_alloc();
    large->slab.sizeClass = kLargeClass;
    large->previous = nullptr;
    large->next = large_;
    if (large_ != nullptr) large_->previous = large;
    large_ = large;
    return reinterpret_cast<char*>(large) + kLargeHeader;
}
