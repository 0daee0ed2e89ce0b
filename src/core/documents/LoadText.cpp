// SPDX-License-Identifier: MIT
#include "documents/LoadText.h"

#include "documents/DocumentReader.h"
#include "documents/PlainTextReader.h"
#include "documents/RegularFile.h"
#include "text/AsciiCase.h"

bool EndsWithTxt(std::string_view path) { return EndsWithIgnoringAsciiCase(path, ".txt"); }

std::string LoadText(const std::filesystem::path& path, const TextDecoding& decoding) {
    if (!EndsWithTxt(path.string())) return ReadDocumentText(path, decoding);
    return ReadRegularFile(path, [&](RegularFile& file) { return ReadPlainText(file, decoding, LineEnd::CrLf); });
}
