// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text/LargePages.h"

// The type id of every token, in order, and the number of types. The tokens
// are held as keys (such as ids of distinct spellings) that several TypeIds
// can share, each with its own type per key, so that a text's word and lemma
// types cost one id per token between them.
class TypeIds {
public:
    // One key per token: megabytes for a large text, on large pages from
    // their first byte, since each first write to a small page faults.
    using KeyVector = std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>>;
    using Keys = std::shared_ptr<const KeyVector>;

    TypeIds() = default;
    // Tokens whose type ids are `ids` themselves, each below `types`.
    TypeIds(const std::vector<std::uint32_t>& ids, std::uint32_t types);
    // Token i is of type `typeOfKey[(*keys)[i]]`.
    TypeIds(Keys keys, std::vector<std::uint32_t> typeOfKey, std::uint32_t types);

    std::size_t size() const { return keys_ ? keys_->size() : 0; }
    bool empty() const { return size() == 0; }
    std::uint32_t operator[](std::size_t i) const { return typeOfKey_[(*keys_)[i]]; }
    std::uint32_t TypeOfKey(std::uint32_t key) const { return typeOfKey_[key]; }
    const Keys& SharedKeys() const { return keys_; }
    // The type ids of all tokens, in order.
    std::vector<std::uint32_t> ToVector() const;

    std::uint32_t types = 0;

private:
    Keys keys_;
    std::vector<std::uint32_t> typeOfKey_;
};
