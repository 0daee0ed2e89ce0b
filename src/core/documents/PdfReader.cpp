// SPDX-License-Identifier: MIT
#include "documents/PdfReader.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"
#include "documents/TextLimit.h"
#include "text/Utf.h"

namespace {

// The largest PDF read: Poppler takes the bytes' length as an int.
constexpr std::uint64_t kMaxPdfBytes = INT_MAX;

struct Line {
    std::string text;  // UTF-8, words joined
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Poppler's messages about damaged files would go to standard error; the
// reader's own message names the file instead.
void Quiet(const std::string&, void*) {}

std::string ReadBytes(RegularFile& file) {
    std::string bytes;
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    for (;;) {
        const std::size_t at = bytes.size();
        if (at > kMaxPdfBytes) throw DocumentFormatError("a PDF larger than 2 GiB", ErrorKind::TooLarge);
        bytes.resize(at + kChunk);
        const std::size_t got = file.Read(bytes.data() + at, kChunk);
        bytes.resize(at + got);
        if (got == 0) return bytes;
    }
}

// Replaces `out` with the UTF-16 `text` in UTF-8. Done here because
// ustring::to_utf8 opens an iconv converter on every call, which took a
// tenth of the reading time for a word at a time.
void AssignUtf8(std::string& out, const poppler::ustring& text) {
    out.clear();
    Utf16Pairer pairer;
    const auto append = [&out](char32_t c) { AppendUtf8(out, c); };
    for (const auto unit : text) pairer.Push(static_cast<char16_t>(unit), append);
    pairer.Finish(append);
}

std::vector<Line> PageLines(const poppler::page& page) {
    std::vector<Line> lines;
    std::string text;
    for (const poppler::text_box& word : page.text_list()) {
        const poppler::rectf box = word.bbox();
        AssignUtf8(text, word.text());
        if (text.empty()) continue;
        const bool sameLine = !lines.empty() && box.x() >= lines.back().right - box.height() * 0.5 &&
                              box.y() < lines.back().bottom && box.y() + box.height() > lines.back().top;
        if (!sameLine) {
            lines.push_back({"", box.x(), box.y(), box.x() + box.width(), box.y() + box.height()});
        } else {
            Line& line = lines.back();
            // Words apart by more than a fifth of their height (a tab) are
            // apart, even where the layer has no space between them.
            if (!line.text.ends_with(' ') && box.x() > line.right + box.height() * 0.2) line.text += ' ';
            line.right = std::max(line.right, box.x() + box.width());
            line.top = std::min(line.top, box.y());
            line.bottom = std::max(line.bottom, box.y() + box.height());
        }
        lines.back().text += text;
        if (word.has_space_after()) lines.back().text += ' ';
    }
    for (Line& line : lines) {
        while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
    }
    return lines;
}

// A line as it is compared with the first and last lines of other pages:
// every run of digits one mark.
std::string RunningKey(const std::string& text) {
    std::string key;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !key.empty() && key.back() == '#') continue;
        key += digit ? '#' : c;
    }
    return key;
}

bool IsLowerAsciiLetter(char c) { return c >= 'a' && c <= 'z'; }

// Where a paragraph's text goes on after `line` ended it, given the next
// line: joins words split by a typesetter's hyphen.
void JoinLine(std::string& paragraph, const std::string& next) {
    if (paragraph.ends_with("\xC2\xAD")) {
        paragraph.resize(paragraph.size() - 2);
        return;
    }
    const std::size_t hyphen = paragraph.ends_with('-') ? 1 : paragraph.ends_with("\xE2\x80\x90") ? 3 : 0;
    if (hyphen == 0) {
        paragraph += ' ';
        return;
    }
    const std::size_t before = paragraph.size() - hyphen;
    if (before > 0 && IsLowerAsciiLetter(paragraph[before - 1]) && !next.empty() && IsLowerAsciiLetter(next[0]))
        paragraph.resize(before);
}

}  // namespace

std::string ReadPdfText(RegularFile& file) {
    poppler::set_debug_error_function(&Quiet, nullptr);
    const std::string bytes = ReadBytes(file);
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!document) throw DocumentFormatError("damaged PDF (Poppler cannot open it)");
    if (document->is_locked()) throw DocumentFormatError("the PDF is encrypted (password-protected)");

    const int pages = document->pages();
    std::vector<std::vector<Line>> lines(static_cast<std::size_t>(std::max(pages, 0)));
    std::uint64_t size = 0;
    int readable = 0;
    for (int i = 0; i < pages; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page) continue;
        ++readable;
        lines[static_cast<std::size_t>(i)] = PageLines(*page);
        for (const Line& line : lines[static_cast<std::size_t>(i)]) size += line.text.size() + 1;
        CheckTextSize(size);
    }

    if (pages > 0 && readable == 0) throw DocumentFormatError("damaged PDF (none of its pages can be read)");

    // Running headers and footers: lines first or last on most pages.
    std::unordered_map<std::string, int> firstOrLast;
    if (pages >= 3) {
        for (const auto& page : lines) {
            if (page.empty()) continue;
            ++firstOrLast[RunningKey(page.front().text)];
            if (page.size() > 1) ++firstOrLast[RunningKey(page.back().text)];
        }
    }
    const auto running = [&](const Line& line) {
        const auto found = firstOrLast.find(RunningKey(line.text));
        return found != firstOrLast.end() && found->second * 2 > pages;
    };

    DocumentTextBuilder text;
    bool anyText = false;
    for (auto& page : lines) {
        if (!page.empty() && running(page.front())) page.erase(page.begin());
        if (!page.empty() && running(page.back())) page.pop_back();
        double textRight = 0;
        double textLeft = page.empty() ? 0 : page.front().left;
        for (const Line& line : page) {
            textRight = std::max(textRight, line.right);
            textLeft = std::min(textLeft, line.left);
        }
        std::string paragraph;
        for (std::size_t i = 0; i < page.size(); ++i) {
            const Line& line = page[i];
            paragraph += line.text;
            anyText = anyText || !line.text.empty();
            const Line* next = i + 1 < page.size() ? &page[i + 1] : nullptr;
            const double height = line.bottom - line.top;
            const bool ends = next == nullptr || next->top > line.bottom + height * 0.5 || next->top < line.top ||
                              next->left > line.right || line.right < textRight - (textRight - textLeft) * 0.1;
            if (ends) {
                text.AppendUtf8(paragraph);
                text.Append(U'\r');
                paragraph.clear();
            } else {
                JoinLine(paragraph, next->text);
            }
        }
    }
    if (!anyText && pages > 0)
        throw DocumentFormatError("the PDF has no text layer (a scanned document? its pages hold only images)");
    return text.Take();
}
