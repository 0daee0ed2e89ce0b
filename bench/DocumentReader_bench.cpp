// SPDX-License-Identifier: MIT
// Reading speed of each document format on a document of about 4 MB of text
// (the bytes processed are the bytes of the text read), and of the documents
// that LEXIVANE_BENCH_DOCUMENTS names.
#include <benchmark/benchmark.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "documents/DocumentReader.h"

namespace {

// The size is 4 * 2^20 = 4,194,304 bytes. BenchText adds whole copies of the sample, so the text
// reaches this size and may pass it by less than one copy.
constexpr std::size_t kTextSize = 4 << 20;

// The sample text repeated to kTextSize, one line per paragraph.
std::string BenchText() {
    std::ifstream in(std::filesystem::path(LEXIVANE_SOURCE_DIR) / "tests/data/documents/sample.txt",
                     std::ios::binary);
    std::string sample{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened also reads as empty. Without this check the newline added below
    // would still let the loop finish, and the benchmarks would time a text of nothing but line
    // breaks.
    if (sample.empty()) throw std::runtime_error("sample.txt is missing");
    sample += '\n';
    std::string text;
    while (text.size() < kTextSize) text += sample;
    return text;
}

// Decodes valid UTF-8 into code points, calling put(c) for each.
template <typename Put>
void ForEachCodePoint(const std::string& text, Put put) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For the bytes C3 A9, 0xC3 & 0x1F is 3, and the next line makes (3 << 6) | 0x29 =
        // 0xE9. The loop there reads length - 1 further bytes without a bounds check, so a
        // sequence cut off at the end must not be passed in.
        char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) c = (c << 6) | (text[i + k] & 0x3F);
        put(c);
        i += length;
    }
}

std::filesystem::path BenchFile(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

std::filesystem::path MakeDocx(const std::string& text) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    // The paragraph is left open inside its text element, so the loop can append characters
    // directly. The xml:space attribute keeps spaces at the edges of a run from being dropped.
    const std::string open =
        "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:rPr></w:rPr></w:pPr><w:r><w:rPr></w:rPr>"
        "<w:t xml:space=\"preserve\">";
    xml += open;
    for (const char c : text) {
        switch (c) {
            case '\n':
                // A line break closes the current paragraph and opens the next. The newline that
                // ends the text therefore opens one last empty paragraph, which the closing tags
                // after the loop complete.
                xml += "</w:t></w:r></w:p>" + open;
                break;
            case '\t':
                xml += "</w:t><w:tab/><w:t xml:space=\"preserve\">";
                break;
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            default:
                // Bytes of multi-byte characters pass through unchanged, which fits the UTF-8
                // declaration at the top.
                xml += c;
        }
    }
    xml += "</w:t></w:r></w:p></w:body></w:document>";
    const auto path = BenchFile("lexivane-bench.docx");
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The final 0 leaves ownership of the buffer here and makes no copy. libzip reads it only in
    // zip_close, so xml must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, xml.data(), xml.size(), 0);
    if (zip == nullptr || source == nullptr ||
        zip_file_add(zip, "word/document.xml", source, ZIP_FL_OVERWRITE) < 0 || zip_close(zip) != 0)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

// Stores the low byte first, so 0xA5EC becomes EC A5. The two bytes must already exist, because
// nothing here grows the string.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The child stream is closed before its reference is dropped, and callers must finish every stream
// before they close the containing file.
void WriteStream(GsfOutfile* file, const char* name, const std::string& bytes) {
    GsfOutput* stream = gsf_outfile_new_child(file, name, FALSE);
    gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    gsf_output_close(stream);
    g_object_unref(stream);
}

// A Word 97 binary document: a FIB, the text as one UTF-16 piece, and a
// table stream holding the piece table.
std::filesystem::path MakeDoc(const std::string& text) {
    constexpr std::uint32_t kTextStart = 0x800;
    // The header area starts as zeros and only the fields needed are patched in. The text is
    // appended behind it, so its first unit lands at kTextStart, the offset that the piece table
    // gives.
    std::string document(kTextStart, '\0');
    Put16(document, 0x00, 0xA5EC);
    Put16(document, 0x02, 0x00C1);
    Put16(document, 0x0A, 0x0200 | 0x0004);  // 1Table, complex
    Put16(document, 0x20, 14);               // csw
    Put16(document, 0x3E, 22);               // cslw
    Put16(document, 0x98, 0x5D);             // cbRgFcLcb
    // Counts UTF-16 units, not code points, since the lengths in the header and piece table are in
    // units.
    std::uint32_t units = 0;
    ForEachCodePoint(text, [&](char32_t c) {
        if (c == '\n') c = '\r';
        // Characters beyond the 16-bit range become a surrogate pair. For U+1F600 the offset is
        // 0xF600, so the high half is 0xD800 + 0x3D = 0xD83D and the low half is 0xDC00 + 0x200 =
        // 0xDE00. The high half is written first, because c is then replaced by the low half for
        // the shared code below.
        if (c >= 0x10000) {
            document.append(2, '\0');
            Put16(document, document.size() - 2,
                  static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            c = 0xDC00 + ((c - 0x10000) & 0x3FF);
            ++units;
        }
        document.append(2, '\0');
        Put16(document, document.size() - 2, static_cast<std::uint16_t>(c));
        ++units;
    });
    Put32(document, 0x4C, units);  // ccpText
    // The 21 bytes are a marker, a 4-byte length of 16, two 4-byte character positions and an
    // 8-byte piece descriptor. The positions are 0 at offset 5, left as zero, and the unit count
    // at offset 9. The text offset sits 2 bytes into the descriptor, at 13 + 2 = 15.
    std::string table(21, '\0');
    table[0] = 0x02;
    Put32(table, 1, 16);
    Put32(table, 9, units);
    Put32(table, 15, kTextStart);
    Put32(document, 0x1A2, 0);  // fcClx
    Put32(document, 0x1A6, static_cast<std::uint32_t>(table.size()));

    const auto path = BenchFile("lexivane-bench.doc");
    gsf_init();
    GsfOutput* output = gsf_output_stdio_new(path.c_str(), nullptr);
    if (output == nullptr) throw std::runtime_error("cannot write " + path.string());
    GsfOutfile* file = gsf_outfile_msole_new(output);
    WriteStream(file, "WordDocument", document);
    // The stream name has to agree with the table flag set at offset 0x0A of the header.
    WriteStream(file, "1Table", table);
    // The container must be closed before the references go, as closing it completes the compound
    // file.
    gsf_output_close(GSF_OUTPUT(file));
    g_object_unref(file);
    g_object_unref(output);
    return path;
}

std::filesystem::path MakeRtf(const std::string& text) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\froman Times;}}\\f0 ";
    ForEachCodePoint(text, [&](char32_t c) {
        if (c == '\n') {
            rtf += "\\par\n";
        } else if (c == '\t') {
            // The space ends the control word and is not part of the text.
            rtf += "\\tab ";
        } else if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c < 0x80) {
            rtf += static_cast<char>(c);
        } else if (c < 0x10000) {
            // RTF takes the number as a signed 16-bit value, so U+20AC is written as 8364 but
            // U+FF01 as 65281 - 65536 = -255.
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
        } else {
            rtf +=
                "\\u" + std::to_string(static_cast<std::int16_t>(0xD800 + ((c - 0x10000) >> 10))) +
                "?\\u" +
                std::to_string(static_cast<std::int16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))) + "?";
        }
    });
    rtf += "}";
    const auto path = BenchFile("lexivane-bench.rtf");
    std::ofstream(path, std::ios::binary) << rtf;
    return path;
}

// An HTML page: each line a paragraph, every seventh word a link or
// emphasised, as a news page marks its text.
std::filesystem::path MakeHtml(const std::string& text) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Bench</title></head><body>\n<p>";
    std::size_t words = 0;
    // Index in html where the current word begins. It must be moved past each separator, or the
    // markup between words would be wrapped as part of the next word.
    std::size_t wordStart = html.size();
    const auto endWord = [&] {
        // The length test comes first, so the empty words between two spaces are not counted. Word
        // 7 is emphasised, word 14 becomes a link to /topics/14, word 21 is emphasised again.
        if (html.size() > wordStart && ++words % 7 == 0) {
            const std::string word = html.substr(wordStart);
            html.resize(wordStart);
            html += words % 14 == 0 ? "<a href=\"/topics/" + std::to_string(words) + "\">" + word + "</a>"
                                    : "<em>" + word + "</em>";
        }
    };
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            // The word has to be finished before the separator is appended, because endWord takes
            // everything from wordStart to the end of html.
            endWord();
            html += c == ' ' ? " " : "</p>\n<p>";
            wordStart = html.size();
        } else if (c == '&') {
            html += "&amp;";
        } else if (c == '<') {
            html += "&lt;";
        } else {
            html += c;
        }
    }
    endWord();
    html += "</p>\n</body></html>\n";
    const auto path = BenchFile("lexivane-bench.html");
    std::ofstream(path, std::ios::binary) << html;
    return path;
}

// The document is built once before the loop, so only reading it is timed.
void ReadFormat(benchmark::State& state, std::filesystem::path (*make)(const std::string&)) {
    const std::string text = BenchText();
    const std::filesystem::path path = make(text);
    std::size_t read = 0;
    for (auto _ : state) {
        const std::string result = ReadDocumentText(path, TextDecoding{});
        read = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    // One missing byte is accepted, since a reader may drop the newline that ends the text.
    if (read + 1 < text.size()) state.SkipWithError("the document's text came back short");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    std::filesystem::remove(path);
}

void Docx(benchmark::State& state) { ReadFormat(state, MakeDocx); }
void Doc(benchmark::State& state) { ReadFormat(state, MakeDoc); }
void Rtf(benchmark::State& state) { ReadFormat(state, MakeRtf); }
// A document named by the caller (LEXIVANE_BENCH_DOCUMENTS, paths parted by
// ':'), such as the pages of tools/make-html-pages.py: MB/s of the text read.
// With LEXIVANE_BENCH_TEXT_DIR set, its text is also written there as
// NAME.txt, to compare the text of two versions of a reader byte for byte.
void ReadFile(benchmark::State& state, const std::filesystem::path& path) {
    std::size_t read = 0;
    std::string result;
    for (auto _ : state) {
        result = ReadDocumentText(path, TextDecoding{});
        read = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    // The text is written after the loop, so it adds nothing to the measured time. A page.html
    // gives page.html.txt, and documents with the same file name overwrite each other's text.
    if (const char* dir = std::getenv("LEXIVANE_BENCH_TEXT_DIR")) {
        std::ofstream(std::filesystem::path(dir) / (path.filename().string() + ".txt"), std::ios::binary) << result;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * read));
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["text_MB"] = static_cast<double>(read) / 1e6;
}

// Blank lines give no paragraph, so the text read is measured, not compared.
void Html(benchmark::State& state) {
    const std::filesystem::path path = MakeHtml(BenchText());
    ReadFile(state, path);
    std::filesystem::remove(path);
}

// The initialiser runs before main, so these benchmarks are registered by the time the library
// runs them. The variable exists only to trigger it.
const bool kFilesRegistered = [] {
    const char* paths = std::getenv("LEXIVANE_BENCH_DOCUMENTS");
    for (std::string_view rest = paths == nullptr ? "" : paths; !rest.empty();) {
        const std::string path(rest.substr(0, rest.find(':')));
        // The extra 1 skips the colon, and the minimum covers the last path, which has none: for
        // "a:b" it removes 2 characters and then 1. This must come before the test for an empty
        // path, or "a::b" would loop forever.
        rest.remove_prefix(std::min(rest.size(), path.size() + 1));
        if (path.empty()) continue;
        benchmark::RegisterBenchmark(("File/" + std::filesystem::path(path).filename().string()).c_str(),
                                     [path](benchmark::State& state) { ReadFile(state, path); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// A .docx whose main part holds one attribute of state.range(0) MiB of
// letters (hardly compressible, so no bomb guard stops it): reading time
// grows with the attribute's length, not with its square.
void DocxHugeAttribute(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0)) << 20;
    std::string attribute(length, 'x');
    std::uint32_t seed = 1;
    // The unsigned arithmetic wraps at 2^32, and the fixed seed gives the same letters on every
    // run. Plain letters also need no escaping in the attribute.
    for (char& c : attribute) c = static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
    const std::string xml =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p "
        "w:x=\"" + attribute + "\"><w:r><w:t>text</w:t></w:r></w:p></w:body></w:document>";
    const auto path = BenchFile("lexivane-bench-attribute.docx");
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* source = zip ? zip_source_buffer(zip, xml.data(), xml.size(), 0) : nullptr;
    if (source == nullptr || zip_file_add(zip, "word/document.xml", source, ZIP_FL_OVERWRITE) < 0 || zip_close(zip) != 0)
        throw std::runtime_error("cannot write " + path.string());
    for (auto _ : state) benchmark::DoNotOptimize(ReadDocumentText(path, TextDecoding{}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    std::filesystem::remove(path);
}

BENCHMARK(Docx)->Unit(benchmark::kMillisecond);
// With linear growth the 64 MiB case takes about four times as long as the 16 MiB case, and the
// bytes per second stay about level. Each size is read just once.
BENCHMARK(DocxHugeAttribute)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Doc)->Unit(benchmark::kMillisecond);
BENCHMARK(Rtf)->Unit(benchmark::kMillisecond);
BENCHMARK(Html)->Unit(benchmark::kMillisecond);

}  // namespace
