// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "selection/TextEntry.h"

// True when a folder entry's name is taken into the list: it contains ".txt"
// or ".doc" (case-sensitive).
bool IsCandidateName(const std::string& name);

// Every entry of `folder` (files, hidden ones and sub-folders alike, not
// entered) whose name is a candidate, as full paths, sorted by name. An
// unreadable folder gives none.
std::vector<std::string> CandidatePaths(const std::string& folder);

// The folder part of a path: up to its last separator, keeping that
// separator when it is the first character or follows another separator.
std::string FolderPart(const std::string& path);

// "N file(s) selected, M file(s) in the list."
std::string CountLine(int selected, int total);

// The text list: entries in the order added, each with a check mark.
class TextList {
public:
    const std::vector<TextEntry>& Entries() const { return entries_; }
    int Size() const { return static_cast<int>(entries_.size()); }

    // Index of the first entry equal to `path` ignoring ASCII case, or -1.
    int Find(const std::string& path) const;
    // Appends a checked entry.
    void Append(const std::string& path);
    // Appends `path` checked unless an entry equal to it ignoring ASCII case
    // is there already; returns -1 when appended, else that entry's index.
    // One lookup instead of Find and Append's two.
    int AppendIfNew(const std::string& path);
    void Clear();
    void SetChecked(int index, bool checked) { entries_[index].checked = checked; }

    // Sets every check mark to `checked`.
    void SetAllChecked(bool checked);
    // Number of checked entries.
    int CountChecked() const;

private:
    std::vector<TextEntry> entries_;
    // Lower-cased path -> index of its first entry, so a lookup does not
    // walk the list.
    std::unordered_map<std::string, int> indexByKey_;
};
