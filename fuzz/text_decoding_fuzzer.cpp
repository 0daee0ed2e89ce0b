// SPDX-License-Identifier: MIT
// Fuzz target: decoding a plain text's bytes and the steps after it (cut at
// NUL, CR LF lines, character folding). The first byte picks the legacy code
// page.
#include "FuzzFile.h"
#include "analysis/Normalise.h"
#include "documents/PlainTextReader.h"
#include "documents/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kCodepages[] = {"GBK", "windows-1252", "Shift_JIS", "Big5"};
    TextDecoding decoding;
    decoding.legacyCodepage = kCodepages[data[0] % 4];
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
    const std::string copied = DecodeText(bytes, decoding);
    std::string owned = DecodeOwnedText(std::string(bytes), decoding);
    if (copied != owned) __builtin_trap();  // both ways must agree
    JoinLines(owned, LineEnd::CrLf);
    NormaliseForTokens(NormaliseCharacters(owned));
    return 0;
}
