// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The text of data/estimate/difficulty-model.txt.
std::string_view DifficultyModelText();
