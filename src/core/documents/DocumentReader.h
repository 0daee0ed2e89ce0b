// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "documents/TextDecoding.h"

// The whole text of a document, as a word processor's whole-story text gives
// it, in UTF-8: paragraphs end with CR, and every character of code 0x20 or
// less is trimmed from both ends. The format is chosen by the content, not the
// name; anything that is no known document format is read as plain text with
// `decoding` (as the plain-text reader gives it, lines ended with CR). Only a
// regular file is read, within MaxTextBytes(). Throws a BoundaryError whose
// message names the file and the reason when the file cannot be read (see
// ReadRegularFile for the kinds).
std::string ReadDocumentText(const std::filesystem::path& path, const TextDecoding& decoding);
