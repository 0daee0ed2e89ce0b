// SPDX-License-Identifier: MIT
// Fuzz target: any bytes read as a PDF.
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/PdfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("pdf");
    try {
        RegularFile opened(file.Write(fuzz::Bytes(data, size)));
        ReadPdfText(opened);
    } catch (const std::runtime_error&) {
        // A refused file is a correct answer; only a crash or a hang is a finding.
    }
    return 0;
}
