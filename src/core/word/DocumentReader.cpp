// SPDX-License-Identifier: MIT
#include "word/DocumentReader.h"

#include <stdexcept>

// Throws std::runtime_error with the path in its message on every call, so no text is ever
// returned.
std::string ReadDocumentText(const std::filesystem::path& path, const TextDecoding&) {
    throw std::runtime_error("Cannot read \"" + path.string() +
                             "\": documents other than plain text are not supported yet");
}
