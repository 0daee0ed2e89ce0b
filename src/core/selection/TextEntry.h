// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// One entry of the text list: the full path and its check mark.
struct TextEntry {
    std::string path;
    bool checked = true;
};

// The file name part of a path, as the table shows it.
std::string FileNamePart(const std::string& path);
