// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace lexivane::lemma {

// The table of data/lemma/LemmaTable.txt (one 'form TAB lemma edit TAB mask'
// line per form, see data/lemma/README.md), as LemmaTable::Image() gave it
// when the program was built.
std::string_view LemmaTableImage();

}  // namespace lexivane::lemma
