// SPDX-License-Identifier: MIT
#pragma once

#include <unicode/utf16.h>

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 conversion on ICU's code-unit macros.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `c` as UTF-8; a surrogate or a value above U+10FFFF is written as
// U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// `bytes` with every ill-formed sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes);

// The characters of well-formed UTF-8 `text` (its bytes that are no trail
// bytes).
std::size_t CountCodePoints(std::string_view text);

// Decodes the character at `text[at]` and moves `at` past it. A byte that
// does not start a well-formed sequence is one character of its own,
// reported as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// Pairs UTF-16 code units into code points as they come; a surrogate
// without its partner gives U+FFFD.
class Utf16Pairer {
public:
    // Takes one unit and calls `emit(char32_t)` for each character it ends.
    template <class Emit>
    void Push(char16_t unit, Emit&& emit) {
        if (lead_ != 0) {
            const char16_t lead = lead_;
            lead_ = 0;
            if (U16_IS_TRAIL(unit)) {
                emit(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(lead, unit)));
                return;
            }
            emit(kReplacementCharacter);
        }
        if (U16_IS_LEAD(unit)) {
            lead_ = unit;
            return;
        }
        emit(U16_IS_TRAIL(unit) ? kReplacementCharacter : char32_t{unit});
    }

    // Ends the input: a lead surrogate still waiting gives U+FFFD.
    template <class Emit>
    void Finish(Emit&& emit) {
        if (lead_ == 0) return;
        lead_ = 0;
        emit(kReplacementCharacter);
    }

private:
    char16_t lead_ = 0;
};
