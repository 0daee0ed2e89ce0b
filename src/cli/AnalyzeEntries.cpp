// SPDX-License-Identifier: MIT
#include "AnalyzeEntries.h"

#include <sys/stat.h>

#include <iterator>
#include <optional>

#include "selection/TextFilter.h"
#include "selection/TextList.h"
#include "text/Trim.h"

// Turns path operands into the entries of a run and can then thin them out by a filter. Files,
// whether named or found in folders, go through one TextList, which spots repeats. Standard input
// and table rows wait in a vector of their own, without that check, and are appended last.
// KeepMatching works on the finished entries, so it applies to both kinds.
std::vector<TextEntry> CollectEntries(const std::vector<std::string>& paths,
                                      const std::function<void(const std::string& path)>& alreadyListed,
                                      bool allDocuments, const EntryTexts& texts) {
    std::vector<TextEntry> unfiled;  // texts of no file of their own, in the order given
    TextList list;
    const auto add = [&](const ListedPath& file) {
        if (list.AppendIfNew(file) >= 0) alreadyListed(file.path);
    };
    for (const std::string& path : paths) {
        if (path == "-" && texts.standardInput) {
            unfiled.push_back(texts.standardInput());
            continue;
        }
        // Decided by the path before the stat, so with table columns given, a path taken for a
        // table is never tried as a folder.
        if (const std::optional<TableFormat> table = texts.tables ? TableFormatOf(path) : std::nullopt) {
            std::vector<TextEntry> rows = TableEntries(path, *table, *texts.tables);
            unfiled.insert(unfiled.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            continue;
        }
        // One stat tells a folder from a file and gives the file's identity.
        struct stat status {};
        const bool looked = ::stat(path.c_str(), &status) == 0;
        if (looked && S_ISDIR(status.st_mode)) {
            for (const ListedPath& file : CandidatePaths(path, allDocuments)) add(file);
        } else {
            // A path that stat cannot reach is kept, without an identity, rather than dropped
            // here.
            add({path, looked ? std::optional(FileIdentity{status.st_ino, status.st_dev}) : std::nullopt});
        }
    }
    std::vector<TextEntry> entries = list.Entries();
    entries.insert(entries.end(), std::make_move_iterator(unfiled.begin()), std::make_move_iterator(unfiled.end()));
    return entries;
}

void KeepMatching(std::vector<TextEntry>& entries, const std::string& filter) {
    // Built once, before anything is erased, so a filter that throws leaves the entries as they
    // were.
    const TextFilter matcher{std::string(Trim(filter))};
    std::erase_if(entries, [&](const TextEntry& entry) { return !matcher.Matches(entry.path); });
}
