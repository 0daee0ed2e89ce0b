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
    AppendCodePoint(c);
}

void DocumentTextBuilder::AppendCodePoint(char32_t c) {
    if (c == 0) return;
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

std::string DocumentTextBuilder::Take() {
    FlushSurrogate();
    CheckSize();
    return std::exchange(text_, std::string());
}
