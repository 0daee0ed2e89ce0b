// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The paths of a file list as scripts write it: one per line, or separated
// by NUL characters (`nulSeparated`, for names that hold line breaks). Empty
// entries are skipped; a CR before a line's LF (a list with CR LF line ends)
// is dropped; every other byte, blanks included, is part of a path. A list
// of lines that holds a NUL is refused with a BoundaryError that says to
// read it as NUL-separated.
std::vector<std::string> SplitPathList(std::string_view content, bool nulSeparated);

// The paths of the list read from `in` to its end.
std::vector<std::string> ReadPathList(std::istream& in, bool nulSeparated);

// The paths of the list in file `path`; throws BoundaryError naming the
// file when it cannot be read or is refused.
std::vector<std::string> ReadPathListFile(const std::filesystem::path& path, bool nulSeparated);
