// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace lexivane::lemma {

// The text of data/lemma/LemmaTable.txt: one 'form TAB lemma edit TAB mask'
// line per form (see data/lemma/README.md).
std::string_view LemmaTableText();

}  // namespace lexivane::lemma
