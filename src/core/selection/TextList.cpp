// SPDX-License-Identifier: MIT
#include "selection/TextList.h"

#include <algorithm>
#include <filesystem>

#include "text/AsciiCase.h"

bool IsCandidateName(const std::string& name) {
    return name.find(".txt") != std::string::npos || name.find(".doc") != std::string::npos;
}

std::vector<std::string> CandidatePaths(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsCandidateName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    const bool endsWithSeparator = !folder.empty() && folder.back() == '/';
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(folder + (endsWithSeparator ? "" : "/") + name);
    return paths;
}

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
    const auto found = indexByKey_.find(LowerAscii(path));
    return found == indexByKey_.end() ? -1 : found->second;
}

void TextList::Append(const std::string& path) {
    indexByKey_.emplace(LowerAscii(path), Size());  // keeps the first of equal paths
    entries_.push_back({path, true});
}

int TextList::AppendIfNew(const std::string& path) {
    const auto [place, added] = indexByKey_.try_emplace(LowerAscii(path), Size());
    if (!added) return place->second;
    entries_.push_back({path, true});
    return -1;
}

void TextList::Clear() {
    entries_.clear();
    indexByKey_.clear();
}

void TextList::SetAllChecked(bool checked) {
    for (TextEntry& entry : entries_) entry.checked = checked;
}

int TextList::CountChecked() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const TextEntry& entry) { return entry.checked; }));
}
