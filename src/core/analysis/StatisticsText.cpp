// SPDX-License-Identifier: MIT
#include "analysis/StatisticsText.h"

#include "analysis/Normalise.h"
#include "documents/LoadText.h"

StatisticsText ReadStatisticsText(const std::filesystem::path& path, const TextDecoding& decoding) {
    StatisticsText read;
    read.text = LoadText(path, decoding);
    NormaliseCharactersInPlace(read.text, read.blankedCharacters);
    return read;
}
