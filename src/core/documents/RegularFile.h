// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// A regular file opened for reading. Opening never blocks and refuses
// anything else (a folder, FIFO, socket or device, also behind a symlink):
// the check is made on the opened descriptor, so a file swapped for another
// kind between a check and the open cannot get through. Errors are
// DocumentFormatError with the reason only.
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

private:
    template <typename ReadCall>
    std::size_t Counted(ReadCall read);

    int fd_ = -1;
    std::uint64_t sizeHint_ = 0;
    std::uint64_t bytesRead_ = 0;
};

// Opens `path` and hands it to `read`. Any failure, of opening or of `read`
// (DocumentFormatError, a lack of memory), becomes std::runtime_error
// "Cannot read file "<path>": <reason>".
std::string ReadRegularFile(const std::filesystem::path& path,
                            const std::function<std::string(RegularFile&)>& read);
