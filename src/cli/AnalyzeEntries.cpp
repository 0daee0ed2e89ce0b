// SPDX-License-Identifier: MIT
#include "AnalyzeEntries.h"

#include <sys/stat.h>

#include <optional>

#include "selection/TextFilter.h"
#include "selection/TextList.h"
#include "text/Trim.h"

std::vector<TextEntry> CollectEntries(const std::vector<std::string>& paths,
                                      const std::function<void(const std::string& path)>& alreadyListed,
                                      bool allDocuments) {
    TextList list;
    const auto add = [&](const ListedPath& file) {
        if (list.AppendIfNew(file) >= 0) alreadyListed(file.path);
    };
    for (const std::string& path : paths) {
        // One stat tells a folder from a file and gives the file's identity.
        struct stat status {};
        const bool looked = ::stat(path.c_str(), &status) == 0;
        if (looked && S_ISDIR(status.st_mode)) {
            for (const ListedPath& file : CandidatePaths(path, allDocuments)) add(file);
        } else {
            add({path, looked ? std::optional(FileIdentity{status.st_ino, status.st_dev}) : std::nullopt});
        }
    }
    return list.Entries();
}

void KeepMatching(std::vector<TextEntry>& entries, const std::string& filter) {
    const TextFilter matcher{std::string(Trim(filter))};
    std::erase_if(entries, [&](const TextEntry& entry) { return !matcher.Matches(entry.path); });
}
