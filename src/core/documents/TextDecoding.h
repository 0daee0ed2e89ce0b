// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// How bytes of a text file become text.
struct TextDecoding {
    // ICU converter name used for bytes that are neither marked by a
    // byte-order mark nor valid UTF-8.
    std::string legacyCodepage = "GBK";
};

// Decodes a whole file's bytes to UTF-8: a UTF-16 (LE/BE) or UTF-8 byte-order
// mark decides where present (and is dropped); otherwise valid UTF-8 stays
// UTF-8; otherwise the legacy code page applies. Undecodable bytes become
// U+FFFD. Throws std::runtime_error when the code page is unknown.
std::string DecodeText(std::string_view bytes, const TextDecoding& decoding);

// The same for bytes that may be given up: UTF-8 without a byte-order mark,
// the usual case, is returned without a copy.
std::string DecodeOwnedText(std::string&& bytes, const TextDecoding& decoding);

// True when the ICU converter name is known.
bool IsKnownCodepage(const std::string& name);
