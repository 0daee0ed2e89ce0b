// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/Utf.h"

// Collects a document's text as UTF-8, character by character, as the readers
// meet it. NUL characters are dropped (a word processor's text holds none).
// A text over MaxTextBytes() is refused (DocumentFormatError) as it grows.
class DocumentTextBuilder {
public:
    DocumentTextBuilder();

    // Appends one Unicode code point; surrogates and values above U+10FFFF
    // become U+FFFD.
    void Append(char32_t c);

    // Appends one UTF-16 code unit, pairing surrogates; a lone surrogate
    // becomes U+FFFD.
    void AppendUtf16(char16_t unit);

    // Appends text that is already valid UTF-8.
    void AppendUtf8(std::string_view text);

    // Appends valid UTF-8 text as markup shows it: each run of white space
    // (space, TAB, CR, LF) becomes one space, and none while `afterSpace`
    // (set at a paragraph's start, kept up to date here); soft hyphens
    // become 0x1F and non-breaking hyphens 0x1E, as in a word processor's
    // whole-story text.
    void AppendCollapsed(std::string_view text, bool& afterSpace);

    // The marks that end a table cell (0x07) and a table row (CR 0x07), as
    // a word processor's whole-story text gives them.
    void EndTableCell() { Append(U'\a'); }
    void EndTableRow() {
        Append(U'\r');
        Append(U'\a');
    }

    // Makes room for `more` bytes beyond the text so far (at least doubling
    // the room, so that many calls cost no more than growing would); room
    // beyond the limit is not taken.
    void Reserve(std::size_t more);

    std::size_t size() const { return text_.size(); }
    // The most text this builder takes.
    std::uint64_t limit() const { return limit_; }

    // The text so far; leaves the builder empty.
    std::string Take();

private:
    void AppendCodePoint(char32_t c);
    void FlushSurrogate();
    void CheckSize() const;

    std::string text_;
    std::uint64_t limit_;
    Utf16Pairer pairer_;
};
