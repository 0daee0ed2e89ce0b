// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "results/TemporaryFiles.h"

// Writing a file the program makes as a whole (a table, a workbook, a
// provenance, a frequency list). Every failure throws BoundaryError naming
// the file with the system's reason, of kind Missing (no such folder),
// NotPermitted, WriteFailed (a full disk, a broken pipe) or Failed.
//
// By default a replaced file is synced before the rename, so that a crash
// leaves the old or the new file whole. FileSync::Deferred skips that sync,
// for new files of a batch that the caller makes durable at once afterwards.
enum class FileSync { Now, Deferred };

// One output as the user names it. A regular file, or a name that does not
// exist yet, is replaced atomically: the content goes to a temporary file
// beside it, renamed over it when complete, so that a failure never leaves a
// half-written file in place of a good one. A symbolic link is written
// through (the file it points at is replaced, the link kept); a file that is
// not writable is refused and kept, also for root; a replaced file keeps its
// permissions. Anything else is written in place, never replaced: a FIFO, a
// terminal, a device; and "/dev/stdout", "/dev/stderr", "/dev/fd/N" and
// "/proc/self/fd/N" write to the descriptor the program inherited (so a
// shell's ">>" appends).
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path path);
    ~OutputFile();  // removes a prepared temporary that was not committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // True when both name the same path, or writing both would replace one
    // by the other: the same regular file (also through links or an
    // inherited descriptor), or the same new name.
    bool SameFileAs(const OutputFile& other) const;
    // True when the output is written in place rather than replaced.
    bool InPlace() const;

    // Gets `content` ready to commit: a complete temporary beside a
    // regular file; the target opened for one written in place.
    void Prepare(std::string_view content, FileSync sync = FileSync::Now);
    // Puts the prepared content in place: renames the temporary over the
    // target, or writes the content into it.
    void Commit();

private:
    std::filesystem::path shown_;   // as the user named it
    std::filesystem::path target_;  // after links
    std::optional<struct stat> status_;  // the target's, when it exists
    int inherited_ = -1;            // an inherited descriptor that is the target
    int openedFd_ = -1;             // the target opened to be written in place
    std::string content_;           // for a target written in place
    std::string temporary_;         // the prepared temporary file
    std::optional<RegisteredTemporary> registered_;
};

// Prepares every output, then commits them, those written in place first
// (a write there may still fail), so that no output is written unless all
// could be prepared.
void WriteOutputsTogether(std::initializer_list<std::pair<OutputFile*, std::string_view>> outputs);

// One OutputFile prepared and committed.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         FileSync sync = FileSync::Now);

// Writes `content` as the new file `name` of the open folder `folderFd`
// through a temporary name and a rename that never replaces a file, without
// a sync: for the files of a batch in a folder of its own. Returns false,
// leaving nothing behind, when `name` exists or the file system cannot
// rename without replacing; the caller then writes it with
// WriteFileAtomically. Throws BoundaryError naming `shown` otherwise.
bool WriteNewFileInFolder(int folderFd, const std::string& name, std::string_view content,
                          const std::filesystem::path& shown);
