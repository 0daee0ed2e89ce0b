// SPDX-License-Identifier: MIT
#include "analysis/TypeIds.h"

#include <algorithm>

// Holds token types as keys plus a table from key to type: plain ids serve as their own keys
// through an identity table, which ids {0, 4} with 3 types stretch to 5 entries so that each
// lookup stays in range.
TypeIds::TypeIds(const std::vector<std::uint32_t>& ids, std::uint32_t types) : types(types) {
    std::uint32_t keys = types;
    for (std::uint32_t id : ids) keys = std::max(keys, id + 1);
    typeOfKey_.resize(keys);
    for (std::uint32_t key = 0; key < keys; ++key) typeOfKey_[key] = key;
    keys_ = std::make_shared<const KeyVector>(ids.begin(), ids.end());
}

TypeIds::TypeIds(Keys keys, std::vector<std::uint32_t> typeOfKey, std::uint32_t types)
    : types(types), keys_(std::move(keys)), typeOfKey_(std::move(typeOfKey)) {}

std::vector<std::uint32_t> TypeIds::ToVector() const {
    std::vector<std::uint32_t> ids;
    ids.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) ids.push_back((*this)[i]);
    return ids;
}
