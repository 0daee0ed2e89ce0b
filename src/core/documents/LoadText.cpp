// SPDX-License-Identifier: MIT
#include "documents/LoadText.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "documents/DocumentReader.h"

namespace {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw std::runtime_error("Cannot read file \"" + path.string() + "\": it is a folder");
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        throw std::runtime_error("Cannot open file \"" + path.string() + "\": " + std::strerror(errno));
    }
    // Read in blocks until the end, so that a file that grows or shrinks
    // meanwhile is still read whole.
    std::string bytes;
    const auto size = std::filesystem::file_size(path, ec);
    std::size_t filled = 0;
    bytes.resize(ec ? 1 << 16 : static_cast<std::size_t>(size) + 1);
    for (;;) {
        filled += std::fread(bytes.data() + filled, 1, bytes.size() - filled, file.get());
        if (filled < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    if (std::ferror(file.get())) {
        throw std::runtime_error("Cannot read file \"" + path.string() + "\": " + std::strerror(errno));
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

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
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 2);
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = n;
        out.append(text, start, end - start).append("\r\n");
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return out;
}

std::string LoadText(const std::filesystem::path& path, const TextDecoding& decoding) {
    if (!EndsWithTxt(path.string())) return ReadDocumentText(path, decoding);
    return JoinLinesWithCrLf(DecodeOwnedText(ReadWholeFile(path), decoding));
}
