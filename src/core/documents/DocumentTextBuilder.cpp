// SPDX-License-Identifier: MIT
#include "documents/DocumentTextBuilder.h"

#include <algorithm>
#include <utility>

#include "documents/TextLimit.h"

// Gathers UTF-8 in one growing string under two rules: no NUL gets in, and a text past the limit
// is refused. UTF-16 units pass through a pairer that may hold back a high surrogate, so the other
// ways of appending, and Take, settle it first to keep the characters in order. The limit is read
// once, at construction.
DocumentTextBuilder::DocumentTextBuilder() : limit_(MaxTextBytes()) {}

void DocumentTextBuilder::CheckSize() const {
    if (text_.size() > limit_) CheckTextSize(text_.size());
}

void DocumentTextBuilder::Append(char32_t c) {
    FlushSurrogate();
    AppendCodePoint(c);
}

void DocumentTextBuilder::AppendCodePoint(char32_t c) {
    if (c == 0) return;
    // Checked before the character goes in, so the text can stand a few bytes over the limit until
    // the next check; Take makes the last one.
    CheckSize();
    ::AppendUtf8(text_, c);
}

void DocumentTextBuilder::AppendUtf16(char16_t unit) {
    pairer_.Push(unit, [this](char32_t c) { AppendCodePoint(c); });
}

void DocumentTextBuilder::AppendUtf8(std::string_view text) {
    FlushSurrogate();
    for (std::size_t nul = text.find('\0'); nul != std::string_view::npos; nul = text.find('\0')) {
        text_.append(text.substr(0, nul));
        text = text.substr(nul + 1);
    }
    text_.append(text);
    CheckSize();
}

void DocumentTextBuilder::FlushSurrogate() {
    pairer_.Finish([this](char32_t c) { AppendCodePoint(c); });
}

void DocumentTextBuilder::Reserve(std::size_t more) {
    const std::uint64_t wanted = std::min<std::uint64_t>(std::uint64_t{text_.size()} + more, limit_ + 1);
    if (wanted <= text_.capacity()) return;
    // With a capacity of 1000 and 1010 wanted, 2000 are reserved.
    text_.reserve(static_cast<std::size_t>(std::max<std::uint64_t>(wanted, 2 * std::uint64_t{text_.capacity()})));
}

std::string DocumentTextBuilder::Take() {
    FlushSurrogate();
    CheckSize();
    return std::exchange(text_, std::string());
}

void DocumentTextBuilder::AppendCollapsed(std::string_view text, bool& afterSpace) {
    std::size_t run = 0;  // start of the run of plain characters
    // Hands on the plain bytes since run in one call. An empty run leaves afterSpace alone, so the
    // second of two spaces is still dropped.
    const auto flush = [&](std::size_t end) {
        if (end > run) {
            AppendUtf8(text.substr(run, end - run));
            afterSpace = false;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            flush(i);
            if (!afterSpace) Append(U' ');
            afterSpace = true;
            run = i + 1;
        } else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xAD') {
            flush(i);
            Append(U'\x1F');
            afterSpace = false;
            run = i + 2;
            ++i;
        } else if (c == '\xE2' && text.substr(i, 3) == "\xE2\x80\x91") {
            flush(i);
            Append(U'\x1E');
            afterSpace = false;
            run = i + 3;
            i += 2;
        }
    }
    flush(text.size());
}
