// SPDX-License-Identifier: MIT
// Type ids of a token list as the run gives its word types: through the
// run's own typing of tokens (letter case ignored).
#pragma once

#include <string_view>
#include <vector>

#include "analysis/Tokens.h"

inline TypeIds AssignTypeIds(const std::vector<std::string_view>& tokens) { return AnalyseTokens(tokens).words; }
