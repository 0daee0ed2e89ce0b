// SPDX-License-Identifier: MIT
#include "documents/DocumentReader.h"

#include <array>
#include <string_view>

#include "documents/DocumentTextBuilder.h"
#include "documents/DocxReader.h"
#include "documents/EpubReader.h"
#include "documents/HtmlReader.h"
#include "documents/OdfReader.h"
#include "documents/PdfReader.h"
#include "documents/PlainTextReader.h"
#include "documents/RegularFile.h"
#include "documents/RtfReader.h"
#include "documents/Word97Reader.h"
#include "documents/ZipPackage.h"
#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace {

enum class Format { PlainText, Package, CompoundFile, Rtf, FlatOdf, Html, Pdf };

// How far into a file its kind is looked for.
constexpr std::size_t kSniffBytes = 1024;

// A text in XML or HTML markup: what its first tags show.
Format DetectMarkup(std::string_view start) {
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
    while (!start.empty() && (start.front() == ' ' || start.front() == '\t' || start.front() == '\r' ||
                              start.front() == '\n'))
        start.remove_prefix(1);
    if (!start.starts_with('<')) return Format::PlainText;
    // The root element of a flat OpenDocument file follows the XML
    // declaration and, at most, comments.
    if (start.find("<office:document") != std::string_view::npos) return Format::FlatOdf;
    // An HTML or XHTML page: its document type or its first elements.
    const std::string head = LowerAscii(start);
    for (const std::string_view tag : {"<!doctype html", "<html", "<head", "<body"}) {
        if (head.find(tag) != std::string::npos) return Format::Html;
    }
    return Format::PlainText;
}

// The format that the file's first bytes show; the file is rewound after.
Format DetectFormat(RegularFile& file) {
    std::array<char, kSniffBytes> head{};
    std::size_t filled = 0;
    while (filled < head.size()) {
        const std::size_t got = file.Read(head.data() + filled, head.size() - filled);
        if (got == 0) break;
        filled += got;
    }
    file.Rewind();
    const std::string_view start(head.data(), filled);
    if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) return Format::Package;
    if (start.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return Format::CompoundFile;
    if (start.starts_with("{\\rtf")) return Format::Rtf;
    // A PDF's header may follow some bytes of junk.
    if (start.find("%PDF-") != std::string_view::npos) return Format::Pdf;
    return DetectMarkup(start);
}

// The start of the package's "mimetype" entry, which names the kind of an
// OpenDocument or EPUB package; "" when it has none.
std::string MimeType(ZipPackage& package) {
    std::string type;
    package.ReadEntry("mimetype", [&](const XmlPartParser::Read& read) {
        std::array<char, 128> buffer{};
        const std::size_t got = read(buffer.data(), buffer.size());
        type.assign(buffer.data(), got);
    });
    return type;
}

std::string ReadPackage(RegularFile& file, const TextDecoding& decoding) {
    ZipPackage package(file);
    const std::string type = MimeType(package);
    if (type.starts_with("application/vnd.oasis.opendocument.text")) return ReadOdtText(package);
    if (type.starts_with("application/epub+zip")) return ReadEpubText(package, decoding);
    return ReadDocxText(package);
}

std::string ReadDocument(RegularFile& file, const TextDecoding& decoding) {
    switch (DetectFormat(file)) {
        case Format::Package:
            return ReadPackage(file, decoding);
        case Format::FlatOdf:
            return ReadFodtText(file);
        case Format::Html:
            return ReadHtmlText(file, decoding);
        case Format::Pdf:
            return ReadPdfText(file);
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
