// SPDX-License-Identifier: MIT
#include "analysis/StatisticsText.h"

#include "analysis/Normalise.h"
#include "documents/LoadText.h"
#include "documents/PlainTextReader.h"

StatisticsText ReadStatisticsText(const std::filesystem::path& path, const TextDecoding& decoding) {
    StatisticsText read;
    read.text = LoadText(path, decoding);
    NormaliseCharactersInPlace(read.text, read.blankedCharacters);
    return read;
}

StatisticsText StatisticsTextOfBytes(std::string bytes, const TextDecoding& decoding) {
    StatisticsText read;
    read.text = DecodeOwnedText(std::move(bytes), decoding);
    JoinLines(read.text, LineEnd::CrLf);
    NormaliseCharactersInPlace(read.text, read.blankedCharacters);
    return read;
}
