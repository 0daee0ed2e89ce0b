// SPDX-License-Identifier: MIT
#include "selection/TextList.h"

#include <algorithm>

// Chooses which files of a folder are offered, takes paths apart for display, and keeps the list
// of texts with their check marks. Names are matched by a part found anywhere in them, in lower
// case only, so ".doc" also takes "a.docx". In the list, entries_ and identities_ grow in step,
// and the two indexes hold positions in them. AppendIfNew compares paths first and then files, by
// inode and device, so that a link to a listed file is not added again.
bool IsCandidateName(const std::string& name, bool allDocuments) {
    if (name.find(".txt") != std::string::npos || name.find(".doc") != std::string::npos) return true;
    if (!allDocuments) return false;
    for (const char* part : {".pdf", ".odt", ".fodt", ".htm", ".xhtml", ".epub"}) {
        if (name.find(part) != std::string::npos) return true;
    }
    return false;
}

// ListFolder takes a plain function pointer, which a capturing lambda cannot become, so each value
// of the flag has its own lambda.
std::vector<ListedPath> CandidatePaths(const std::string& folder, bool allDocuments) {
    if (allDocuments) return ListFolder(folder, [](const std::string& name) { return IsCandidateName(name, true); });
    return ListFolder(folder, [](const std::string& name) { return IsCandidateName(name); });
}

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string EntryName(const TextEntry& entry) {
    if (entry.source) return entry.source->Name();
    return entry.text ? entry.path : FileNamePart(entry.path);
}

// Keeps the slash where dropping it would change the folder: "dir/a.txt" gives "dir", but "/a.txt"
// gives "/" and "dir//a.txt" gives "dir//". A bare name gives an empty string.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0 || path[slash - 1] == '/') return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string CountLine(int selected, int total) {
    return std::to_string(selected) + " file(s) selected, " + std::to_string(total) + " file(s) in the list.";
}

int TextList::Find(const std::string& path) const {
    const auto found = indexByPath_.find(path);
    return found == indexByPath_.end() ? -1 : found->second;
}

void TextList::Append(const std::string& path) {
    indexByPath_.emplace(path, Size());  // keeps the first of equal paths
    entries_.push_back({path, true});
    identities_.emplace_back();
}

// Looks at the file only if its device is not yet known, and stores the result. If stat fails, the
// stored identity becomes empty, so the entry is not looked at again here and matches no other
// file.
const std::optional<FileIdentity>& TextList::StattedIdentity(int index) {
    std::optional<FileIdentity>& identity = identities_[index];
    if (identity && !identity->device) identity = StatIdentity(entries_[index].path);
    return identity;
}

// Returns -1 when the path was added, else the index of the entry that already stands for it.
int TextList::AppendIfNew(const ListedPath& listed) {
    const auto [place, added] = indexByPath_.try_emplace(listed.path, Size());
    if (!added) return place->second;
    std::optional<FileIdentity> identity = listed.identity;
    if (identity) {
        // Another path to a listed file has its inode number; most files
        // share theirs with none, and are never looked at here.
        const auto [first, last] = indexByInode_.equal_range(identity->inode);
        for (auto it = first; it != last && identity; ++it) {
            // Runs at the first shared inode number only. The inode is compared again below
            // because stat may give another one than the folder did; the device, because inode 42
            // on two devices means two files.
            if (!identity->device) identity = StatIdentity(listed.path);
            const std::optional<FileIdentity>& theirs = StattedIdentity(it->second);
            if (identity && theirs && identity->inode == theirs->inode && *identity->device == *theirs->device) {
                // The path was entered above for an entry that will not be made; left there, Find
                // would give it the index of the next text added.
                indexByPath_.erase(place);
                return it->second;
            }
        }
        indexByInode_.emplace(listed.identity->inode, Size());
        // A folder's inode number that stat does not confirm (an overlay
        // file system's): the file is found by either.
        if (identity && identity->inode != listed.identity->inode) indexByInode_.emplace(identity->inode, Size());
    }
    entries_.push_back({listed.path, true});
    // If stat failed, the folder's own identity is kept.
    identities_.push_back(identity ? identity : listed.identity);
    return -1;
}

// Compares by path or id alone and records no identity, so such an entry is never taken for a
// listed file by its inode.
int TextList::AppendEntryIfNew(TextEntry entry) {
    const auto [place, added] = indexByPath_.try_emplace(entry.path, Size());
    if (!added) return place->second;
    entries_.push_back(std::move(entry));
    identities_.emplace_back();
    return -1;
}

// All four go together, as the indexes hold positions in entries_.
void TextList::Clear() {
    entries_.clear();
    identities_.clear();
    indexByPath_.clear();
    indexByInode_.clear();
}

void TextList::SetAllChecked(bool checked) {
    for (TextEntry& entry : entries_) entry.checked = checked;
}

int TextList::CountChecked() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const TextEntry& entry) { return entry.checked; }));
}
