// SPDX-License-Identifier: MIT
// Fuzz target: any bytes read as a flat OpenDocument text (.fodt), the XML
// that the .odt reader also takes from its package.
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/OdfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("odf");
    try {
        RegularFile opened(file.Write(fuzz::Bytes(data, size)));
        ReadFodtText(opened);
    } catch (const std::runtime_error&) {
        // A refused file is a correct answer; only a crash or a hang is a finding.
    }
    return 0;
}
