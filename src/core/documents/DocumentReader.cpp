// SPDX-License-Identifier: MIT
#include "documents/DocumentReader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string_view>

#include "documents/DocReader.h"
#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"
#include "documents/DocxReader.h"
#include "documents/RtfReader.h"

namespace {

enum class Format { PlainText, Package, CompoundFile, Rtf };

std::runtime_error ReadError(const std::filesystem::path& path, const std::string& reason) {
    return std::runtime_error("Cannot read file \"" + path.string() + "\": " + reason);
}

std::ifstream OpenFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReadError(path, std::strerror(errno));
    return in;
}

Format DetectFormat(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw ReadError(path, "it is a folder");
    std::ifstream in = OpenFile(path);
    std::array<char, 8> head{};
    in.read(head.data(), head.size());
    const std::string_view start(head.data(), static_cast<std::size_t>(in.gcount()));
    if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) return Format::Package;
    if (start == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Format::CompoundFile;
    if (start.starts_with("{\\rtf")) return Format::Rtf;
    return Format::PlainText;
}

// A file in no document format, opened as a word processor opens text: each
// line a paragraph; the content ends at the first NUL.
std::string ReadPlainText(const std::filesystem::path& path, const TextDecoding& decoding) {
    std::ifstream in = OpenFile(path);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw ReadError(path, std::strerror(errno));
    std::string decoded;
    try {
        decoded = DecodeText(bytes, decoding);
    } catch (const std::runtime_error& error) {
        throw DocumentFormatError(error.what());
    }
    std::string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size() && decoded[i] != '\0'; ++i) {
        if (decoded[i] == '\n') {
            if (i == 0 || decoded[i - 1] != '\r') text.push_back('\r');
        } else {
            text.push_back(decoded[i]);
        }
    }
    return text;
}

}  // namespace

std::string ReadDocumentText(const std::filesystem::path& path, const TextDecoding& decoding) {
    std::string text;
    try {
        switch (DetectFormat(path)) {
            case Format::Package:
                text = ReadDocxText(path);
                break;
            case Format::CompoundFile:
                text = ReadDocText(path);
                break;
            case Format::Rtf:
                text = ReadRtfText(path);
                break;
            case Format::PlainText:
                text = ReadPlainText(path, decoding);
                break;
        }
    } catch (const DocumentFormatError& error) {
        throw ReadError(path, error.what());
    } catch (const std::bad_alloc&) {
        throw ReadError(path, "not enough memory");
    }
    TrimControlAndBlank(text);
    return text;
}
