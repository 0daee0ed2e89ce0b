// SPDX-License-Identifier: MIT
#include "documents/PlainTextReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "documents/TextLimit.h"
#include "text/LargePages.h"

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 16;
constexpr std::size_t kSmallestRead = 4096;
// Room for the bytes of a byte-order mark beyond the text limit.
constexpr std::uint64_t kMarkBytes = 4;

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The offset of the first NUL of `width` bytes at or after `from` (a multiple
// of `width`), or npos.
std::size_t FindNul(std::string_view bytes, std::size_t from, std::size_t width) {
    if (width == 1) return bytes.find('\0', from);
    for (std::size_t at = from; at + 1 < bytes.size(); at += 2) {
        if (bytes[at] == '\0' && bytes[at + 1] == '\0') return at;
    }
    return std::string_view::npos;
}

// The file's bytes up to the first NUL character. A zero byte is a NUL once
// the start shows how wide characters are; with a forced code page of wider
// units the file is read whole and cut after decoding.
std::string ReadUntilNul(RegularFile& file, const TextDecoding& decoding) {
    std::string bytes;
    std::size_t filled = 0, scanned = 0, width = 0;
    bool widthKnown = false;
    for (;;) {
        // Read what the file's size says is left, and a byte more to see
        // its end: a small file does not clear a whole chunk each time.
        const std::uint64_t left = file.sizeHint() > filled ? file.sizeHint() - filled : 0;
        const auto want = static_cast<std::size_t>(std::clamp<std::uint64_t>(left + 1, kSmallestRead, kChunkSize));
        bytes.resize(filled + want);
        const std::size_t got = file.Read(bytes.data() + filled, want);
        filled += got;
        bytes.resize(filled);
        if (!widthKnown && (filled >= 2 || got == 0)) {
            width = NulWidth(bytes, decoding);
            widthKnown = true;
            scanned = width == 2 ? 2 : 0;
        }
        if (widthKnown && width != 0) {
            if (const std::size_t nul = FindNul(bytes, scanned, width); nul != std::string::npos) {
                bytes.resize(nul);
                break;
            }
            scanned = filled - (filled - scanned) % width;
        }
        if (got == 0) break;
        // Every byte-wide unit gives at least one byte of text.
        const std::uint64_t maxBytes = MaxTextBytes() * (width == 0 ? 4 : width) + kMarkBytes;
        if (filled > maxBytes) CheckTextSize(filled);
        // Room for the rest once the first chunk held no NUL (so a sparse
        // file's size reserves nothing), and for a CR before every LF, which
        // joining the lines adds in place: address space that only the
        // bytes written take up, where growing later would copy the text.
        if (filled == got) {
            bytes.reserve(2 * std::min(file.sizeHint(), maxBytes) + kChunkSize);
            AdviseLargePages(bytes.data(), bytes.capacity());
        }
    }
    return bytes;
}

// Follows each line with CR: no output is longer than its input until the
// last line, so the text is rewritten from the front.
void JoinLinesWithCr(std::string& text) {
    const std::size_t n = text.size();
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (!IsLineBreak(c)) {
            text[out++] = c;
            continue;
        }
        text[out++] = '\r';
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    }
    text.resize(out);
    if (out > 0 && !IsLineBreak(text[out - 1])) text.push_back('\r');
}

// JoinLinesWithCrLfInPlace for a text whose lines end with LF alone, as
// most files written on Unix-like systems: the lines are moved whole.
void JoinLfLinesWithCrLfInPlace(std::string& text) {
    const std::size_t n = text.size();
    const std::size_t breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    const bool lastLineOpen = n > 0 && text[n - 1] != '\n';
    std::size_t out = n + breaks + (lastLineOpen ? 2 : 0);
    text.resize(out);
    char* data = text.data();
    if (lastLineOpen) {
        data[--out] = '\n';
        data[--out] = '\r';
    }
    std::size_t end = n;  // the bytes before `end` are still to be moved
    while (end > 0) {
        const void* lineFeed = memrchr(data, '\n', end);
        const std::size_t start = lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data) + 1 : 0;
        out -= end - start;
        std::memmove(data + out, data + start, end - start);
        if (!lineFeed) break;
        data[--out] = '\n';
        data[--out] = '\r';
        end = start - 1;
    }
}

// Follows each line with CR LF: no output is shorter than its input, so the
// text is grown once and rewritten from the back.
void JoinLinesWithCrLfInPlace(std::string& text) {
    if (text.find('\r') == std::string::npos) {
        JoinLfLinesWithCrLfInPlace(text);
        return;
    }
    const std::size_t n = text.size();
    std::size_t loneBreaks = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
        if (IsLineBreak(text[i]) && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) ++loneBreaks;
    }
    const bool lastLineOpen = n > 0 && !IsLineBreak(text[n - 1]);
    std::size_t out = n + loneBreaks + (lastLineOpen ? 2 : 0);
    text.resize(out);
    if (lastLineOpen) {
        text[--out] = '\n';
        text[--out] = '\r';
    }
    for (std::size_t i = n; i > 0;) {
        const char c = text[--i];
        if (!IsLineBreak(c)) {
            text[--out] = c;
            continue;
        }
        if (c == '\n' && i > 0 && text[i - 1] == '\r') --i;
        text[--out] = '\n';
        text[--out] = '\r';
    }
}

}  // namespace

void JoinLines(std::string& text, LineEnd lineEnd) {
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    if (lineEnd == LineEnd::Cr) {
        JoinLinesWithCr(text);
    } else {
        JoinLinesWithCrLfInPlace(text);
    }
}

std::string ReadPlainText(RegularFile& file, const TextDecoding& decoding, LineEnd lineEnd) {
    std::string text = DecodeOwnedText(ReadUntilNul(file, decoding), decoding);
    JoinLines(text, lineEnd);
    return text;
}
