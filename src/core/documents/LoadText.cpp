// SPDX-License-Identifier: MIT
#include "documents/LoadText.h"

#include "documents/DocumentReader.h"
#include "documents/PlainTextReader.h"
#include "documents/RegularFile.h"

bool EndsWithTxt(std::string_view path) {
    if (path.size() < 4) return false;
    std::string_view tail = path.substr(path.size() - 4);
    static constexpr char kTxt[] = ".txt";
    for (int i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kTxt[i]) return false;
    }
    return true;
}

std::string JoinLinesWithCrLf(std::string_view text) {
    std::string out(text);
    JoinLines(out, LineEnd::CrLf);
    return out;
}

std::string LoadText(const std::filesystem::path& path, const TextDecoding& decoding) {
    if (!EndsWithTxt(path.string())) return ReadDocumentText(path, decoding);
    return ReadRegularFile(path, [&](RegularFile& file) { return ReadPlainText(file, decoding, LineEnd::CrLf); });
}
