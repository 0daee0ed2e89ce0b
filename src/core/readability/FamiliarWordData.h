// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The text of data/dale-chall/familiar-words.txt: the familiar words of the
// New Dale-Chall formula (1995), one lower-case word a line, sorted.
std::string_view FamiliarWordListText();
