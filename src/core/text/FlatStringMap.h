// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "text/LargePages.h"
#include "text/StringHash.h"

// A map from byte strings to values, for caches of words: open addressing
// over one array of slots, the keys' bytes copied into large blocks, so that
// a look-up costs one hash and, mostly, one slot. Entries are never removed.
// References to values stay valid until the next insertion.
template <class Value>
class FlatStringMap {
public:
    explicit FlatStringMap(std::size_t expected = 16) {
        slots_.resize(std::bit_ceil(expected * 2 + 16));
        mask_ = slots_.size() - 1;
    }

    std::size_t Size() const { return size_; }

    // The value of `key`, or null.
    const Value* Find(std::string_view key) const { return Find(key, HashString(key)); }
    // Find for a key whose HashString is `hash`.
    const Value* Find(std::string_view key, std::uint64_t hash) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.key == nullptr) return nullptr;
            if (slot.hash == static_cast<std::uint32_t>(hash) && slot.length == key.size() &&
                EqualBytes(slot.key, key.data(), key.size())) {
                return &slot.value;
            }
        }
    }

    // Starts loading the slot where a look-up of a key with HashString
    // `hash` begins, so that a look-up a little later finds it in the cache.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

    // Adds `key` with `value`, which must not be in the map yet; returns the
    // stored value.
    Value& Insert(std::string_view key, Value value) { return InsertKept(Keep(key), std::move(value)); }

    // Insert for a key whose bytes Keep already copied into the map.
    Value& InsertKept(std::string_view keptKey, Value value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        const std::uint64_t hash = HashString(keptKey);
        std::size_t i = hash & mask_;
        while (slots_[i].key != nullptr) i = (i + 1) & mask_;
        slots_[i] = Slot{keptKey.data(), static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(keptKey.size()),
                         std::move(value)};
        ++size_;
        return slots_[i].value;
    }

    // A copy of `bytes` that lives as long as the map.
    std::string_view Keep(std::string_view bytes) {
        if (bytes.size() > kBlockSize / 4) {
            big_.push_back(std::make_unique<char[]>(bytes.size() + 1));
            std::memcpy(big_.back().get(), bytes.data(), bytes.size());
            return {big_.back().get(), bytes.size()};
        }
        if (blockUsed_ + bytes.size() + 1 > kBlockSize || blocks_.empty()) {
            blocks_.push_back(std::make_unique<char[]>(kBlockSize));
            blockUsed_ = 0;
        }
        char* at = blocks_.back().get() + blockUsed_;
        std::memcpy(at, bytes.data(), bytes.size());
        blockUsed_ += bytes.size() + 1;  // the extra byte keeps an empty key's pointer distinct and non-null
        return {at, bytes.size()};
    }

private:
    static constexpr std::size_t kBlockSize = 1 << 16;

    // Keys are words, far below 4 GiB (a text is at most 1 GiB).
    struct Slot {
        const char* key = nullptr;  // null marks an empty slot
        std::uint32_t hash = 0;     // the low half of the key's hash
        std::uint32_t length = 0;
        Value value{};
    };

    void Grow() {
        Slots old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (Slot& slot : old) {
            if (slot.key == nullptr) continue;
            std::size_t i = slot.hash & mask_;
            while (slots_[i].key != nullptr) i = (i + 1) & mask_;
            slots_[i] = std::move(slot);
        }
    }

    // Looked up at random, once per token: on large pages when large.
    using Slots = std::vector<Slot, LargePageAllocator<Slot>>;
    Slots slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> big_;
    std::size_t blockUsed_ = 0;
};
