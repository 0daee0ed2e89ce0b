// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <utility>

// A text that is read only when it is measured and is not a file of its
// own, such as a row of a table: the table stays on disk, not in memory.
class TextSource {
public:
    virtual ~TextSource() = default;
    // The text's bytes, as a file holding only the text would hold them.
    // Throws BoundaryError naming where the text lies when it cannot be read.
    virtual std::string Bytes() const = 0;
    // What the File column shows for the text.
    virtual std::string Name() const = 0;
};

// One entry of the text list: the full path and its check mark.
struct TextEntry {
    std::string path;
    bool checked = true;
    // A text held in memory: the bytes a .txt file would hold. When set,
    // `path` is only the text's name (an id) and no file is read.
    std::shared_ptr<const std::string> text = nullptr;
    // A text read from elsewhere when measured (a row of a table); when set,
    // no file is read at `path`.
    std::shared_ptr<const TextSource> source = nullptr;
};

// An entry for one text held in memory, such as standard input, named `name`.
inline TextEntry EntryOfBytes(std::string name, std::string bytes) {
    return {std::move(name), true, std::make_shared<const std::string>(std::move(bytes))};
}

// The file name part of a path, as the table shows it.
std::string FileNamePart(const std::string& path);

// The name the table shows for an entry: its path's file name part, the
// whole id of a text held in memory, or the name its source gives.
std::string EntryName(const TextEntry& entry);
