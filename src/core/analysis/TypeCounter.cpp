// SPDX-License-Identifier: MIT
#include "analysis/TypeCounter.h"

#include <bit>

#include "analysis/Normalise.h"

namespace {

// Counts distinct tokens in an open-addressing table with linear probing, where a slot is live
// only while its generation equals the counter's. Add trims the token, then hashes and compares it
// with A-Z folded alike, and Grow keeps at least half the slots free, so each probe meets an end.
// Slots view the tokens' bytes, which must stay valid until the next Reset().
inline unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

std::uint64_t HashKey(std::string_view key) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : key) hash = (hash ^ Lower(c)) * 0x100000001b3ULL;
    return hash ^ (hash >> 29);
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

TypeCounter::TypeCounter(std::size_t expectedKeys) {
    // A power of two lets `mask_` replace a modulo: 1024 expected keys ask for 2064 slots and get
    // 4096.
    std::size_t size = std::bit_ceil(expectedKeys * 2 + 16);
    slots_.resize(size);
    mask_ = size - 1;
}

void TypeCounter::Reset() {
    count_ = 0;
    // When the generation wraps to 0 it would match unused slots, and later numbers would revive
    // old ones, so all stamps are cleared first.
    if (++generation_ == 0) {
        for (Slot& slot : slots_) slot.generation = 0;
        generation_ = 1;
    }
}

bool TypeCounter::Add(std::string_view token) {
    const std::string_view key = Trim(token);
    const std::uint64_t hash = HashKey(key);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (slot.generation != generation_) {
            slot = {key, hash, generation_};
            if (static_cast<std::size_t>(++count_) * 2 > slots_.size()) Grow();
            return true;
        }
        if (slot.hash == hash && SameKey(slot.key, key)) return false;
    }
}

void TypeCounter::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.size() * 2);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.generation != generation_) continue;
        std::size_t i = slot.hash & mask_;
        while (slots_[i].generation == generation_) i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}
