// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <utility>

// A text that is not a file of its own: a row of a table, or standard input.
class TextSource {
public:
    virtual ~TextSource() = default;
    // The text's bytes, as a file holding only the text would hold them.
    // Throws BoundaryError naming where the text lies when it cannot be read.
    virtual std::string Bytes() const = 0;
    // What the File column shows for the text.
    virtual std::string Name() const = 0;
};

// One entry of the text list: the full path and its check mark; for a text
// that is no file of its own, where its bytes come from.
struct TextEntry {
    TextEntry() = default;
    TextEntry(std::string path_, bool checked_ = true, std::shared_ptr<const TextSource> source_ = nullptr)
        : path(std::move(path_)), checked(checked_), source(std::move(source_)) {}

    std::string path;
    bool checked = true;
    std::shared_ptr<const TextSource> source;  // null: the text is the file at `path`
};

// The file name part of a path, as the table shows it.
std::string FileNamePart(const std::string& path);
