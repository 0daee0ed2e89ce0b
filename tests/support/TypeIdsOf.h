// SPDX-License-Identifier: MIT
// Type ids of a token list as the run's word types give them: letter case
// ignored, through the run's TypeIndex, without lemmas.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/TypeIndex.h"

inline TypeIds AssignTypeIds(const std::vector<std::string_view>& tokens) {
    std::vector<std::uint32_t> ids;
    ids.reserve(tokens.size());
    TypeIndex index(tokens.size());
    for (std::string_view token : tokens) ids.push_back(index.IdOf(token));
    return TypeIds(std::move(ids), index.Count());
}
