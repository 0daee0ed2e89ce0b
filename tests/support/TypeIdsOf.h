// SPDX-License-Identifier: MIT
// Type ids of a token list as the run's word types give them: letter case
// ignored, through the run's TypeIndex, without lemmas.
#pragma once

#include <string_view>
#include <vector>

#include "analysis/TypeIndex.h"

inline TypeIds AssignTypeIds(const std::vector<std::string_view>& tokens) {
    TypeIds result;
    result.ids.reserve(tokens.size());
    TypeIndex index(tokens.size());
    for (std::string_view token : tokens) result.ids.push_back(index.IdOf(token));
    result.types = index.Count();
    return result;
}
