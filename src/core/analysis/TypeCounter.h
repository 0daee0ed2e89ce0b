// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Counts distinct keys, where a key is a token trimmed of characters of code
// 0x20 or less and with A-Z taken as a-z. Reset() is O(1), so one counter
// serves every chunk of a text.
class TypeCounter {
public:
    explicit TypeCounter(std::size_t expectedKeys = 1024);

    // Adds a token; returns true when its key is new since the last Reset().
    bool Add(std::string_view token);
    int Count() const { return count_; }
    void Reset();

private:
    struct Slot {
        std::string_view key;
        std::uint64_t hash = 0;
        std::uint32_t generation = 0;
    };
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::uint32_t generation_ = 1;
    int count_ = 0;
};
