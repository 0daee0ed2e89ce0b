// SPDX-License-Identifier: MIT
// Fuzz target: any bytes read as an HTML page.
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/HtmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        DocumentTextBuilder text;
        AppendHtmlText(fuzz::Bytes(data, size), TextDecoding{}, text);
    } catch (const std::runtime_error&) {
        // A refused page is a correct answer; only a crash or a hang is a finding.
    }
    return 0;
}
