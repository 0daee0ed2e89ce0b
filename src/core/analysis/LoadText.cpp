// SPDX-License-Identifier: MIT
#include "analysis/LoadText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "word/DocumentReader.h"

namespace {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Checked before opening because on some platforms a folder opens as a stream and fails only
    // when read. With `ec`, a missing path does not throw here but fails at the open below.
    if (std::filesystem::is_directory(path, ec)) {
        throw std::runtime_error("Cannot read file \"" + path.string() + "\": it is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot open file \"" + path.string() + "\": " + std::strerror(errno));
    }
    std::string bytes;
    // The size only saves regrowth; if it cannot be had, the string grows as it is read.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) bytes.reserve(size);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("Cannot read file \"" + path.string() + "\": " + std::strerror(errno));
    }
    return bytes;
}

}  // namespace

// Ignores ASCII case, so "A.TXT" matches, as does a bare ".txt".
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

// Cuts the text at its first NUL, then ends each line with CR LF, the last included: "a\n\nb"
// gives "a\r\n\r\nb\r\n", and empty text stays empty.
std::string JoinLinesWithCrLf(std::string_view text) {
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 2);
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        out.append(text, start, end - start).append("\r\n");
        // Steps over the CR of a CR LF pair, which would otherwise count as two breaks and add an
        // empty line.
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return out;
}

// Decoding comes before the line joining, whose cut at NUL would truncate raw UTF-16 bytes.
std::string LoadText(const std::filesystem::path& path, const TextDecoding& decoding) {
    if (!EndsWithTxt(path.string())) return ReadDocumentText(path, decoding);
    return JoinLinesWithCrLf(DecodeText(ReadWholeFile(path), decoding));
}
