// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

// One entry of the text list: the full path and its check mark.
struct TextEntry {
    std::string path;
    bool checked = true;
    // A text held in memory: the bytes a .txt file would hold. When set,
    // `path` is only the text's name (an id) and no file is read.
    std::shared_ptr<const std::string> text = nullptr;
};

// The file name part of a path, as the table shows it.
std::string FileNamePart(const std::string& path);

// The name the table shows for an entry: its path's file name part, or the
// whole id of a text held in memory.
std::string EntryName(const TextEntry& entry);
