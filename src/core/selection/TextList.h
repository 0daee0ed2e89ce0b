// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "selection/FolderListing.h"
#include "selection/TextEntry.h"

// True when a folder entry's name is taken into the list: it contains ".txt"
// or ".doc" (case-sensitive); with `allDocuments`, also one that contains
// ".pdf", ".odt", ".fodt", ".htm", ".html", ".xhtml" or ".epub".
bool IsCandidateName(const std::string& name, bool allDocuments = false);

// Every entry of `folder` (files, hidden ones and sub-folders alike, not
// entered) whose name is a candidate, as full paths, sorted by name. Throws
// BoundaryError naming the folder when it cannot be listed (see ListFolder).
std::vector<ListedPath> CandidatePaths(const std::string& folder, bool allDocuments = false);

// The folder part of a path: up to its last separator, keeping that
// separator when it is the first character or follows another separator.
std::string FolderPart(const std::string& path);

// "N file(s) selected, M file(s) in the list."
std::string CountLine(int selected, int total);

// The text list: entries in the order added, each with a check mark. A path
// is listed once: a path equal to a listed one, byte for byte, or naming the
// same file through a link (same device and inode) is that entry. Paths that
// differ only in letter case are different files.
class TextList {
public:
    const std::vector<TextEntry>& Entries() const { return entries_; }
    int Size() const { return static_cast<int>(entries_.size()); }

    // Index of the first entry whose path is `path`, or -1.
    int Find(const std::string& path) const;
    // Appends a checked entry, whatever is listed already.
    void Append(const std::string& path);
    // Appends `listed` checked unless it is listed already: the same path,
    // or the same file as an entry. Returns -1 when appended, else that
    // entry's index. A file is looked at with stat only when its inode
    // number is one of a listed file, and then once.
    int AppendIfNew(const ListedPath& listed);
    // Appends `entry` (a text of no file of its own, such as a table's row)
    // unless its path is listed already; returns -1 when appended, else
    // that entry's index.
    int AppendEntryIfNew(TextEntry entry);
    void Clear();
    void SetChecked(int index, bool checked) { entries_[index].checked = checked; }

    // Sets every check mark to `checked`.
    void SetAllChecked(bool checked);
    // Number of checked entries.
    int CountChecked() const;

private:
    // The identity of entry `index` as stat gives it (looked at once).
    const std::optional<FileIdentity>& StattedIdentity(int index);

    std::vector<TextEntry> entries_;
    std::vector<std::optional<FileIdentity>> identities_;  // one per entry
    // Path -> index of its first entry, and inode number -> entries, so a
    // lookup does not walk the list.
    std::unordered_map<std::string, int> indexByPath_;
    std::unordered_multimap<ino_t, int> indexByInode_;
};
