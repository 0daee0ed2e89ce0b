// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// A regular file opened for reading. Opening never blocks and refuses
// anything else (a folder, FIFO, socket or device, also behind a symlink):
// the check is made on the opened descriptor, so a file swapped for another
// kind between a check and the open cannot get through. Errors are
// DocumentFormatError with the reason only, of the kind the system's reason
// tells (Missing, NotPermitted, Failed); anything but a regular file is
// Damaged.
class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int descriptor() const { return fd_; }
    // The size the file system gives; a hint only (a sparse file claims more
    // than it holds, a growing file more or less than it will give).
    std::uint64_t sizeHint() const { return sizeHint_; }
    // Bytes read through Read and ReadAt so far.
    std::uint64_t bytesRead() const { return bytesRead_; }

    // Reads up to `count` bytes; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t count);
    // Reads up to `count` bytes at `offset`, leaving the position alone; 0 at
    // the end of the file.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t count);
    // Goes back to the start, for a reader that takes the file from there.
    void Rewind();
    // Throws DocumentFormatError (kind Failed) when the file's size or time
    // of modification is not what it was when it was opened: a text that
    // grew or shrank while it was read was not read as one.
    void CheckUnchanged() const;

private:
    template <typename ReadCall>
    std::size_t Counted(ReadCall read);

    int fd_ = -1;
    std::uint64_t sizeHint_ = 0;
    std::uint64_t bytesRead_ = 0;
    timespec modified_{};
};

// Opens `path`, hands it to `read` and checks that the file did not change
// meanwhile: the one way every text is read. Any failure, of opening, of
// `read` or of that check, becomes a BoundaryError "Cannot read file
// "<path>": <reason>" (the path as NameForMessage shows it) of the reason's
// kind: Missing, NotPermitted or Failed from the system; Damaged for a
// document that cannot be taken apart or a file that is not a regular file;
// TooLarge beyond MaxTextBytes(); Hostile for a bomb or a huge token; Failed
// for a lack of memory or a file that changed while it was read.
std::string ReadRegularFile(const std::filesystem::path& path,
                            const std::function<std::string(RegularFile&)>& read);

// Runs `read`, a read of `path` through a file opened elsewhere (kept open
// from an earlier read), its failures becoming BoundaryError as in
// ReadRegularFile.
std::string ReadNamingFile(const std::filesystem::path& path, const std::function<std::string()>& read);
