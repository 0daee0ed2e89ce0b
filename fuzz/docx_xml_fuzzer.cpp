// SPDX-License-Identifier: MIT
// Fuzz target: the input is the main part (word/document.xml) of an
// otherwise sound .docx package, so mutations reach the XML reading.
#include <zip.h>

#include <cstdlib>
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/DocxReader.h"
#include "documents/RegularFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("package.docx");
    int error = 0;
    zip_t* zip = zip_open(file.path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* part = zip ? zip_source_buffer(zip, data, size, 0) : nullptr;
    if (!part || zip_file_add(zip, "word/document.xml", part, ZIP_FL_OVERWRITE) < 0 || zip_close(zip) != 0) {
        std::abort();  // the package around the input could not be built
    }
    try {
        RegularFile opened(file.path());
        ReadDocxText(opened);
    } catch (const std::runtime_error&) {
        // A refused package is a correct answer.
    }
    return 0;
}
