// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Removes every character of code 0x20 or less (blanks and control
// characters) from both ends.
std::string_view Trim(std::string_view text);
void TrimInPlace(std::string& text);
