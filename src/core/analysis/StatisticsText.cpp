// SPDX-License-Identifier: MIT
#include "analysis/StatisticsText.h"

#include "analysis/Normalise.h"
#include "documents/LoadText.h"
#include "documents/PlainTextReader.h"
#include "documents/TextLimit.h"

namespace {

// Shared last step of both readers: the text is moved in and changed in place, and the same pass
// adds up the characters it blanks.
StatisticsText Normalised(std::string text, const TextDecoding& decoding) {
    StatisticsText read;
    read.text = std::move(text);
    if (decoding.unicodeLetters) {
        NormaliseLettersInPlace(read.text, read.blankedCharacters);
    } else {
        NormaliseCharactersInPlace(read.text, read.blankedCharacters);
    }
    return read;
}

}  // namespace

StatisticsText ReadStatisticsText(const std::filesystem::path& path, const TextDecoding& decoding) {
    return Normalised(LoadText(path, decoding), decoding);
}

StatisticsText StatisticsTextOfBytes(std::string bytes, const TextDecoding& decoding) {
    // As the plain text reader does: cut at the first NUL, decode, join the lines.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
    // Size is checked on both sides of the decoding: first so that oversized bytes are never
    // decoded, then because decoding can lengthen a text, as when one Latin-1 byte becomes two in
    // UTF-8.
    CheckTextSize(bytes.size());
    std::string text = DecodeOwnedText(std::move(bytes), decoding);
    CheckTextSize(text.size());
    JoinLines(text, LineEnd::CrLf);
    return Normalised(std::move(text), decoding);
}
