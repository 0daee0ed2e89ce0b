// SPDX-License-Identifier: MIT
// Fuzz target: any bytes read as an EPUB book.
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/EpubReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("epub");
    try {
        RegularFile opened(file.Write(fuzz::Bytes(data, size)));
        ZipPackage package(opened);
        ReadEpubText(package, TextDecoding{});
    } catch (const std::runtime_error&) {
        // A refused book is a correct answer; only a crash or a hang is a finding.
    }
    return 0;
}
