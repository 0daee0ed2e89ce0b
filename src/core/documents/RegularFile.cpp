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
#include "errors/NameForMessage.h"

namespace {

// The failed system call's reason, of the kind its errno tells.
DocumentFormatError SystemError() {
    // Saved first, because strerror may itself change errno before the kind is looked up.
    const int error = errno;
    return DocumentFormatError(std::strerror(error), ErrorKindOfErrno(error));
}

// Null means a regular file; any other answer is the reason that the constructor throws.
const char* KindRefused(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "it is a folder";
    return "it is not a regular file";
}

}  // namespace

// O_NONBLOCK keeps the open of a FIFO without a writer from waiting. The destructor does not run
// when a constructor throws, so each failure after the open closes the descriptor itself.
RegularFile::RegularFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    // Opening a socket (or a device without a driver) fails with ENXIO.
    if (fd_ < 0) throw errno == ENXIO ? DocumentFormatError("it is not a regular file") : SystemError();
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        // The error is built before close, which may overwrite errno.
        const DocumentFormatError error = SystemError();
        ::close(fd_);
        throw error;
    }
    if (const char* refused = KindRefused(status.st_mode)) {
        ::close(fd_);
        throw DocumentFormatError(refused);
    }
    // Reads from a regular file wait for the disk as usual.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const DocumentFormatError error = SystemError();
        ::close(fd_);
        throw error;
    }
    // Size and time come from the opened descriptor, not from the path, and are what
    // CheckUnchanged compares with later.
    sizeHint_ = static_cast<std::uint64_t>(status.st_size);
    modified_ = status.st_mtim;
}

void RegularFile::CheckUnchanged() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw SystemError();
    if (static_cast<std::uint64_t>(status.st_size) != sizeHint_ || status.st_mtim.tv_sec != modified_.tv_sec ||
        status.st_mtim.tv_nsec != modified_.tv_nsec)
        throw DocumentFormatError("it changed while it was read", ErrorKind::Failed);
}

RegularFile::~RegularFile() { ::close(fd_); }

// Runs one system call, again when a signal interrupted it (EINTR), and adds what it gave to
// bytesRead_. A short count is returned as it is, so callers must loop until 0.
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

// bytesRead_ is not set back: bytes read again after this count twice.
void RegularFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw SystemError();
}

std::string ReadRegularFile(const std::filesystem::path& path,
                            const std::function<std::string(RegularFile&)>& read) {
    return ReadNamingFile(path, [&] {
        // Opened inside the callback, so that a failure to open also gets the file's name from
        // ReadNamingFile.
        RegularFile file(path);
        std::string text = read(file);
        // Only after `read` is done, or a change made during the read would be missed.
        file.CheckUnchanged();
        return text;
    });
}

std::string ReadNamingFile(const std::filesystem::path& path, const std::function<std::string()>& read) {
    const auto failure = [&](ErrorKind kind, const std::string& reason) {
        return BoundaryError(kind, "Cannot read file \"" + NameForMessage(path.string()) + "\": " + reason);
    };
    try {
        return read();
    } catch (const BoundaryError& error) {
        // Keeps the kind of the failure; the handlers below know none and give Failed.
        throw failure(error.kind(), error.what());
    } catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler, which would catch bad_alloc too and report
        // its bare what().
        throw failure(ErrorKind::Failed, "not enough memory");
    } catch (const std::exception& error) {
        throw failure(ErrorKind::Failed, error.what());
    }
}
