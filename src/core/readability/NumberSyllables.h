// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

// Syllables of a number written in digits, as read aloud in English:
// "271" two hundred seventy-one (7), "1863" as a year eighteen sixty-three
// (5), "3.14" three point one four (4), "1,000,000" one million (3).
// `digits` holds digits with optional ',' group separators and at most one
// '.'; anything else is ignored. Returns 0 when there is no digit.
std::int64_t NumberSyllables(std::string_view digits);
