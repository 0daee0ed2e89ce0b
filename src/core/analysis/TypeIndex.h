// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Numbers the types of a token list. Two tokens are of one type when they
// are equal after trimming characters of code 0x20 or less and taking A-Z
// as a-z. Ids count up from 0 in order of first appearance.
class TypeIndex {
public:
    // With `exactSpelling`, tokens are of one type only when their bytes are
    // equal.
    explicit TypeIndex(std::size_t expectedTypes = 1024, bool exactSpelling = false);

    // The id of the token's type, a new one when the type is new. The token's
    // bytes must outlive the index.
    std::uint32_t IdOf(std::string_view token);
    std::uint32_t Count() const { return count_; }

private:
    struct Slot {
        std::string_view key;
        std::uint64_t hash = 0;
        std::uint32_t id = 0;
        bool used = false;
    };
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::uint32_t count_ = 0;
    bool exact_ = false;
};

// The type id of every token, in order, and the number of types.
struct TypeIds {
    std::vector<std::uint32_t> ids;
    std::uint32_t types = 0;
};
