// SPDX-License-Identifier: MIT
#pragma once

// The texts an analysis run takes from PATH operands, as lexivane-cli
// analyze and the Python module both list them.
#include <functional>
#include <string>
#include <vector>

#include "selection/TextEntry.h"

// The entries the text list would hold: files as given, folders by their
// candidate texts; a path already listed (the same path, or the same file
// through a link) is not added again but passed to `alreadyListed`. With
// `allDocuments`, folders also list the other document types. Throws
// BoundaryError naming a folder that cannot be listed.
std::vector<TextEntry> CollectEntries(const std::vector<std::string>& paths,
                                      const std::function<void(const std::string& path)>& alreadyListed,
                                      bool allDocuments = false);

// Keeps the entries whose paths the --filter text matches (blanks around it
// ignored). Throws std::exception for a filter that cannot be read.
void KeepMatching(std::vector<TextEntry>& entries, const std::string& filter);
