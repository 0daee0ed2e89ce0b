// SPDX-License-Identifier: MIT
#pragma once

// The output of lexivane-cli explain: a text's sentences and summary as
// tab-separated sections or as JSON lines. Numbers never depend on the locale.
#include <string>

#include "readability/SentenceDetail.h"

// A header and one row per sentence, then, each after a blank line and its
// title and header: the totals, the longest sentences, the words of most
// syllables, the most frequent unfamiliar words.
std::string ExplainTsv(const TextDetail& detail);

// One object per sentence, then one object whose only key is "summary".
std::string ExplainJsonl(const TextDetail& detail);

// In both, a sentence's text is shown on one line: each run of blanks, tabs
// and line breaks in it as one blank.
