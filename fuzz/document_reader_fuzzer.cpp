// SPDX-License-Identifier: MIT
// Fuzz target: any bytes given to the document reader, which picks the
// format (.docx, .doc, RTF, plain text) by content.
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/DocumentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("document");
    try {
        ReadDocumentText(file.Write(fuzz::Bytes(data, size)), TextDecoding{});
    } catch (const std::runtime_error&) {
        // A refused file is a correct answer; only a crash or a hang is a finding.
    }
    return 0;
}
