// SPDX-License-Identifier: MIT
#include "analysis/FrequencyListFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <stdexcept>

#include "analysis/FrequencyList.h"
#include "errors/BoundaryError.h"
#include "errors/NameForMessage.h"
#include "results/AtomicFile.h"

namespace fs = std::filesystem;

std::string ApplyDocRule(const std::string& fileName) {
    const std::size_t at = fileName.find(".doc");
    if (at == std::string::npos) return fileName;
    return fileName.substr(0, at) + ".txt";
}

fs::path DefaultListsRoot(const fs::path& programFolder) {
    if (!programFolder.empty() && ::access(programFolder.c_str(), W_OK) == 0) return programFolder;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return fs::path(dataHome) / "lexivane";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "lexivane";
}

FrequencyListFiles::FrequencyListFiles(const fs::path& listsRoot, const std::string& timestamp,
                                       bool wordLists, bool lemmaLists)
    : folder_(listsRoot / "Frequency Lists"), wordLists_(wordLists), lemmaLists_(lemmaLists) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!WritesLists()) return;
    // The run's folder is its own: when another run (started in the same
    // second) made one of that name, this run takes the next free name by
    // the " (2)" rule. mkdir fails on any name that exists, so two runs
    // never share one.
    const fs::path parent = folder_;
    folder_ = parent / timestamp;
    int error = ec.value();  // the parent's reason, when it could not be made
    for (int copy = 2; error == 0; ++copy) {
        if (::mkdir(folder_.c_str(), 0777) == 0) break;
        if (errno != EEXIST) error = errno;
        else folder_ = parent / (timestamp + " (" + std::to_string(copy) + ")");
    }
    // Kept for the first list: its own error ("No such file or directory")
    // would hide why the folder is missing.
    if (error != 0) folderError_ = "Cannot create folder \"" + folder_.string() + "\": " + std::strerror(error);
    else folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FrequencyListFiles::~FrequencyListFiles() {
    if (folderFd_ >= 0) ::close(folderFd_);
}

FrequencyListText ListFileText(const std::vector<std::string>& lines) {
    FrequencyListText list;
    list.lines = lines.size();
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    list.content.reserve(size);
    for (const std::string& line : lines) AppendListFileLine(list.content, line);
    return list;
}

void FrequencyListFiles::Write(const std::string& listFileName, const std::vector<std::string>& wordLines,
                               const std::vector<std::string>& lemmaLines) {
    Write(listFileName, wordLists_ ? ListFileText(wordLines) : FrequencyListText{},
          lemmaLists_ ? ListFileText(lemmaLines) : FrequencyListText{});
}

void FrequencyListFiles::Write(const std::string& listFileName, const FrequencyListText& wordList,
                               const FrequencyListText& lemmaList) {
    if (wordLists_) WriteList("Word-Freq[" + std::to_string(wordList.lines) + "]_", listFileName, wordList);
    if (lemmaLists_) WriteList("Lemma-Freq[" + std::to_string(lemmaList.lines) + "]_", listFileName, lemmaList);
}

void FrequencyListFiles::WriteList(const std::string& prefix, const std::string& listFileName,
                                   const FrequencyListText& list) {
    // A name written earlier in this run is never replaced: the later list
    // gets " (2)", " (3)" ... before its extension.
    std::string name = prefix + listFileName;
    const std::size_t dot = name.rfind('.');
    const std::size_t stemEnd = dot != std::string::npos && dot > prefix.size() ? dot : name.size();
    for (int copy = 2; written_.count(name); ++copy) {
        std::string base = prefix + listFileName;
        name = base.substr(0, stemEnd) + " (" + std::to_string(copy) + ")" + base.substr(stemEnd);
    }
    if (!folderError_.empty()) throw std::runtime_error(folderError_);
    // Mostly a new name in the run's new folder, written without looking for
    // an earlier file; one that is there after all (two runs in one second
    // share a folder) is replaced the careful way.
    const fs::path path = folder_ / name;
    if (folderFd_ < 0 || !WriteNewFileInFolder(folderFd_, name, list.content, path)) {
        WriteFileAtomically(path, list.content, FileSync::Deferred);
    }
    written_.insert(name);
}

void FrequencyListFiles::MakeDurable() const {
    if (written_.empty()) return;
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        throw BoundaryError(ErrorKind::WriteFailed, "Cannot write the lists of folder \"" +
                                                        NameForMessage(folder_.string()) + "\" to disk: " +
                                                        std::strerror(error));
    }
}
