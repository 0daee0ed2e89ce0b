// SPDX-License-Identifier: MIT
#include "documents/DocumentTextBuilder.h"

#include <utility>

#include "documents/TextLimit.h"

DocumentTextBuilder::DocumentTextBuilder() : limit_(MaxTextBytes()) {}

void DocumentTextBuilder::CheckSize() const {
    if (text_.size() > limit_) CheckTextSize(text_.size());
}

void DocumentTextBuilder::Append(char32_t c) {
    FlushSurrogate();
    if (c == 0) return;
    CheckSize();
    if (c < 0x80) {
        text_.push_back(static_cast<char>(c));
        return;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x800) {
        text_.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
        text_.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
        text_.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text_.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    text_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

void DocumentTextBuilder::AppendUtf16(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        FlushSurrogate();
        highSurrogate_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (highSurrogate_ == 0) {
            Append(0xFFFD);
            return;
        }
        const char32_t c = 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (unit - 0xDC00);
        highSurrogate_ = 0;
        Append(c);
        return;
    }
    Append(unit);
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
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    Append(0xFFFD);
}

std::string DocumentTextBuilder::Take() {
    FlushSurrogate();
    CheckSize();
    return std::exchange(text_, std::string());
}

void TrimControlAndBlank(std::string& text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::size_t end = text.size();
    while (end > 0 && blank(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && blank(text[begin])) ++begin;
    text.erase(end);
    text.erase(0, begin);
}
