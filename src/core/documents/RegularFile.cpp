// SPDX-License-Identifier: MIT
#include "documents/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "documents/DocumentFormatError.h"

namespace {

DocumentFormatError SystemError() { return DocumentFormatError(std::strerror(errno)); }

const char* KindRefused(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "it is a folder";
    return "it is not a regular file";
}

}  // namespace

RegularFile::RegularFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    // Opening a socket (or a device without a driver) fails with ENXIO.
    if (fd_ < 0) throw errno == ENXIO ? DocumentFormatError("it is not a regular file") : SystemError();
    struct stat status {};
    const char* refused = ::fstat(fd_, &status) != 0 ? std::strerror(errno) : KindRefused(status.st_mode);
    // Reads from a regular file wait for the disk as usual.
    if (refused == nullptr) {
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) refused = std::strerror(errno);
    }
    if (refused != nullptr) {
        ::close(fd_);
        throw DocumentFormatError(refused);
    }
    sizeHint_ = static_cast<std::uint64_t>(status.st_size);
}

RegularFile::~RegularFile() { ::close(fd_); }

template <typename ReadCall>
std::size_t RegularFile::Counted(ReadCall read) {
    for (;;) {
        const ssize_t got = read();
        if (got >= 0) {
            bytesRead_ += static_cast<std::uint64_t>(got);
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) throw SystemError();
    }
}

std::size_t RegularFile::Read(char* buffer, std::size_t count) {
    return Counted([&] { return ::read(fd_, buffer, count); });
}

std::size_t RegularFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t count) {
    return Counted([&] { return ::pread(fd_, buffer, count, static_cast<off_t>(offset)); });
}

void RegularFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw SystemError();
}

std::string ReadRegularFile(const std::filesystem::path& path,
                            const std::function<std::string(RegularFile&)>& read) {
    const auto failure = [&](const std::string& reason) {
        return std::runtime_error("Cannot read file \"" + path.string() + "\": " + reason);
    };
    try {
        RegularFile file(path);
        return read(file);
    } catch (const DocumentFormatError& error) {
        throw failure(error.what());
    } catch (const std::bad_alloc&) {
        throw failure("not enough memory");
    }
}
