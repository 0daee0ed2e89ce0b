// SPDX-License-Identifier: MIT
#include "analysis/TypeIndex.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "text/AsciiCase.h"
#include "text/StringHash.h"
#include "text/Trim.h"

// Gives each distinct token a number by looking it up in an open-addressing table with linear
// probing. IdOf either finds the token's slot or claims the first free one, and Grow doubles the
// table once more than half is used, so a probe always reaches a free slot.
TypeIndex::TypeIndex(std::size_t expectedTypes, bool exactSpelling) : exact_(exactSpelling) {
    // Texts have far fewer types than tokens; the table grows when needed.
    constexpr std::size_t kLargestStart = 1 << 13;
    // The cap bounds the first allocation: a request for a million types starts with 16400 rounded
    // up to 32768 slots.
    const std::size_t size = std::bit_ceil(std::min(expectedTypes, kLargestStart) * 2 + 16);
    slots_.resize(size);
    mask_ = size - 1;
}

std::uint32_t TypeIndex::IdOf(std::string_view token) {
    const std::string_view key = exact_ ? token : Trim(token);
    // The hash must ignore case exactly when the comparison below does, or equal tokens would
    // start at different slots and get two ids.
    const std::uint64_t hash = exact_ ? HashString(key) : HashString<true>(key);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (!slot.used) {
            slot = {key, hash, count_, true};
            // The id is taken before Grow(), which replaces the slots and leaves `slot` dangling.
            const std::uint32_t id = count_++;
            if (static_cast<std::size_t>(count_) * 2 > slots_.size()) Grow();
            return id;
        }
        if (slot.hash == hash && (exact_ ? slot.key == key : EqualsIgnoringAsciiCase(slot.key, key))) return slot.id;
    }
}

void TypeIndex::Grow() {
    // After the swap `old` holds the filled slots and `slots_` the empty, doubled table; slots
    // move with their hash and id, so ids already given out stay valid.
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.used) continue;
        std::size_t i = slot.hash & mask_;
        while (slots_[i].used) i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

TypeIds::TypeIds(std::vector<std::uint32_t> ids, std::uint32_t types) : types(types) {
    std::uint32_t keys = types;
    for (std::uint32_t id : ids) keys = std::max(keys, id + 1);
    typeOfKey_.resize(keys);
    for (std::uint32_t key = 0; key < keys; ++key) typeOfKey_[key] = key;
    keys_ = std::make_shared<const std::vector<std::uint32_t>>(std::move(ids));
}

TypeIds::TypeIds(Keys keys, std::vector<std::uint32_t> typeOfKey, std::uint32_t types)
    : types(types), keys_(std::move(keys)), typeOfKey_(std::move(typeOfKey)) {}

std::vector<std::uint32_t> TypeIds::ToVector() const {
    std::vector<std::uint32_t> ids;
    ids.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) ids.push_back((*this)[i]);
    return ids;
}
