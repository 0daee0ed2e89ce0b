// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// ASCII letter case: only A-Z and a-z change; every other byte, UTF-8
// sequences included, stays as it is.

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

void LowerAsciiInPlace(std::string& text);
std::string LowerAscii(std::string_view text);

// True when `a` and `b` are equal once A-Z are taken as a-z.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when `text` ends with `suffix`, A-Z taken as a-z.
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);
