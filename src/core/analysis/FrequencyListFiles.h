// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The bytes of one frequency-list file and its number of lines.
struct FrequencyListText {
    std::size_t lines = 0;
    std::string content;
};

// The file content of `lines`: each line ending CR LF, in UTF-8.
FrequencyListText ListFileText(const std::vector<std::string>& lines);

// Where a run writes its frequency lists, and the names it uses. The list
// files are new files in a folder of their own run, so each is written
// without a sync of its own; MakeDurable syncs them all at once.
class FrequencyListFiles {
public:
    // Creates `listsRoot`/"Frequency Lists" when missing and, when any list
    // is wanted, its `timestamp` sub-folder: a new folder, so that when
    // another run made that one already (two runs started in one second)
    // the lists go to "timestamp (2)", "timestamp (3)" ... A failure is not
    // reported here: the first list written then fails with the folder's
    // reason.
    FrequencyListFiles(const std::filesystem::path& listsRoot, const std::string& timestamp,
                       bool wordLists, bool lemmaLists);
    ~FrequencyListFiles();
    FrequencyListFiles(const FrequencyListFiles&) = delete;
    FrequencyListFiles& operator=(const FrequencyListFiles&) = delete;

    // The folder the lists go to ("Frequency Lists", or its timestamp folder).
    const std::filesystem::path& Folder() const { return folder_; }
    bool WritesLists() const { return wordLists_ || lemmaLists_; }

    // Writes the wanted lists of one text as "Word-Freq[N]_name" and
    // "Lemma-Freq[N]_name", lines ending CR LF. A name already written in this
    // run gets " (2)", " (3)" ... before its extension. Throws on failure.
    void Write(const std::string& listFileName, const std::vector<std::string>& wordLines,
               const std::vector<std::string>& lemmaLines);
    // The same with the lists already rendered.
    void Write(const std::string& listFileName, const FrequencyListText& wordList,
               const FrequencyListText& lemmaList);

    // Makes the lists written so far durable with one sync of the folder's
    // file system. Throws BoundaryError (WriteFailed) naming the folder when
    // the sync fails.
    void MakeDurable() const;

private:
    void WriteList(const std::string& prefix, const std::string& listFileName,
                   const FrequencyListText& list);

    std::filesystem::path folder_;
    int folderFd_ = -1;  // the folder, open while lists are written into it
    bool wordLists_;
    bool lemmaLists_;
    std::set<std::string> written_;
    std::string folderError_;
};

// The list file name of a text whose readability step succeeded: everything
// from the first ".doc" (case-sensitive) replaced by ".txt".
std::string ApplyDocRule(const std::string& fileName);

// The folder for "Frequency Lists": `programFolder` when it is writable,
// otherwise $XDG_DATA_HOME/lexivane (default ~/.local/share/lexivane).
std::filesystem::path DefaultListsRoot(const std::filesystem::path& programFolder);
