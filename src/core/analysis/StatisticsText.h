// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "documents/TextDecoding.h"

// A text as the statistics read it: the file's text in UTF-8 (LoadText),
// with every character above ASCII folded or blanked (NormaliseCharacters),
// or with its letters kept (NormaliseLettersInPlace, TextDecoding::unicodeLetters).
struct StatisticsText {
    std::string text;
    std::int64_t blankedCharacters = 0;  // characters that became blanks
};

// The one way a text is read for measuring: the run, the detail view and the
// command line's `stats` and `explain` all read a path through here, so that
// they measure the same characters. Throws std::runtime_error naming the
// file when it cannot be read.
StatisticsText ReadStatisticsText(const std::filesystem::path& path, const TextDecoding& decoding);

// The same for a plain text that is no file of its own (held in memory, a
// row of a table, standard input): `bytes` are read as a .txt file holding
// them would be. Throws DocumentFormatError over MaxTextBytes().
StatisticsText StatisticsTextOfBytes(std::string bytes, const TextDecoding& decoding);
