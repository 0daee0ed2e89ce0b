// SPDX-License-Identifier: MIT
#include "documents/DocumentReader.h"

#include <array>
#include <string_view>

#include "documents/DocumentTextBuilder.h"
#include "documents/DocxReader.h"
#include "documents/PlainTextReader.h"
#include "documents/RegularFile.h"
#include "documents/RtfReader.h"
#include "documents/Word97Reader.h"
#include "text/Trim.h"

namespace {

enum class Format { PlainText, Package, CompoundFile, Rtf };

// The format that the file's first bytes show; the file is rewound after.
Format DetectFormat(RegularFile& file) {
    std::array<char, 8> head{};
    std::size_t filled = 0;
    while (filled < head.size()) {
        const std::size_t got = file.Read(head.data() + filled, head.size() - filled);
        if (got == 0) break;
        filled += got;
    }
    file.Rewind();
    const std::string_view start(head.data(), filled);
    if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) return Format::Package;
    if (start == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Format::CompoundFile;
    if (start.starts_with("{\\rtf")) return Format::Rtf;
    return Format::PlainText;
}

std::string ReadDocument(RegularFile& file, const TextDecoding& decoding) {
    switch (DetectFormat(file)) {
        case Format::Package:
            return ReadDocxText(file);
        case Format::CompoundFile:
            return ReadWord97Text(file);
        case Format::Rtf:
            return ReadRtfText(file);
        case Format::PlainText:
            break;
    }
    // A file in no document format, opened as a word processor opens text:
    // each line a paragraph.
    return ReadPlainText(file, decoding, LineEnd::Cr);
}

}  // namespace

std::string ReadDocumentText(const std::filesystem::path& path, const TextDecoding& decoding) {
    std::string text = ReadRegularFile(path, [&](RegularFile& file) { return ReadDocument(file, decoding); });
    TrimInPlace(text);
    return text;
}
