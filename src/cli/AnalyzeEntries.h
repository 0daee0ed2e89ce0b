// SPDX-License-Identifier: MIT
#pragma once

// The texts an analysis run takes from PATH operands, as lexivane-cli
// analyze and the Python module both list them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "selection/TextEntry.h"
#include "tables/TableOfTexts.h"

// Paths that stand for texts of no file of their own.
struct EntryTexts {
    // Each .csv, .tsv and .jsonl path is a table read for these columns, one
    // text per row; none: such paths are texts like any other.
    std::optional<TableColumns> tables;
    // The text a path of "-" stands for; none: "-" is a path like any other.
    std::function<TextEntry()> standardInput;
};

// The entries the text list would hold: files as given, folders by their
// candidate texts; a path already listed (the same path, or the same file
// through a link) is not added again but passed to `alreadyListed`. With
// `allDocuments`, folders also list the other document types. The texts of
// no file of their own that `texts` names follow, in the order given.
// Throws BoundaryError naming a folder or table that cannot be listed.
std::vector<TextEntry> CollectEntries(const std::vector<std::string>& paths,
                                      const std::function<void(const std::string& path)>& alreadyListed,
                                      bool allDocuments = false, const EntryTexts& texts = {});

// Keeps the entries whose paths the --filter text matches (blanks around it
// ignored). Throws std::exception for a filter that cannot be read.
void KeepMatching(std::vector<TextEntry>& entries, const std::string& filter);
