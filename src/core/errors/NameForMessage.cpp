// SPDX-License-Identifier: MIT
#include "errors/NameForMessage.h"

#include <cstdint>

namespace {

// Rewrites a name byte by byte so that it can be shown in a message. Printable ASCII and
// well-formed UTF-8 from U+00A0 up pass through; everything else becomes an escape. NameForMessage
// walks the name and asks PrintableSequenceLength how many bytes it may copy at once, with 0
// meaning that the current byte has to be escaped.
void AppendHexEscape(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence at the start of `rest` that
// encodes a character from U+00A0 up, or 0 (an ill-formed sequence, or a C1
// control character, which terminals also obey).
std::size_t PrintableSequenceLength(std::string_view rest) {
    // Reads the first byte unchecked, so `rest` must not be empty.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so none of
    // them is taken as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (rest.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // C2 85 is well-formed but encodes the control U+0085, so it gives 0 and comes out as
    // "\xC2\x85".
    return code < 0xA0 ? 0 : length;
}

}  // namespace

std::string NameForMessage(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const auto c = static_cast<unsigned char>(name[at]);
        if (c >= 0x20 && c < 0x7F) {
            // Doubled so that a name with a real backslash and an "n" cannot be mistaken for one
            // with an escaped line feed.
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = PrintableSequenceLength(name.substr(at)); length > 0) {
                out.append(name.substr(at, length));
                at += length;
                continue;
            }
        }
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: AppendHexEscape(out, c); break;
        }
        // Moves on by one byte only, so a valid character right after a broken sequence is still
        // recognised.
        ++at;
    }
    return out;
}
