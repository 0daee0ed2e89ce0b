// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "documents/TextDecoding.h"

// True when the path's last four characters are ".txt" in any letter case.
bool EndsWithTxt(std::string_view path);

// The text of one list entry, in UTF-8. A path ending in ".txt" is read as a
// plain text file: decoded, cut at the first NUL, and every line (split at
// CR LF, lone CR or lone LF) followed by CR LF. Any other path goes to the
// document reader. Only a regular file is read (see RegularFile), up to its
// first NUL and within MaxTextBytes(). This is how every front end reads a
// text: on failure it throws a BoundaryError naming the file, of the kind
// ReadRegularFile gives.
std::string LoadText(const std::filesystem::path& path, const TextDecoding& decoding);
