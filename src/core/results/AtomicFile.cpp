// SPDX-License-Identifier: MIT
#include "results/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "errors/BoundaryError.h"
#include "errors/NameForMessage.h"
#include "results/TemporaryFiles.h"

namespace fs = std::filesystem;

namespace {

// The start of a temporary file's name: short, so that its length does not
// depend on the target's name, which may already be as long as a name can be.
constexpr const char* kTemporaryPrefix = ".lexivane-";

// As many links as the system follows in one path.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(const fs::path& path, const char* what, int error) {
    ErrorKind kind = ErrorKindOfErrno(error);
    if (kind == ErrorKind::Failed && std::strcmp(what, "create") != 0) kind = ErrorKind::WriteFailed;
    throw BoundaryError(kind, std::string("Cannot ") + what + " file \"" + NameForMessage(path.string()) + "\": " +
                                  std::strerror(error));
}

// The descriptor a path names that stands for one the program inherited:
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N, /proc/<own pid>/fd/N.
std::optional<int> InheritedDescriptor(const fs::path& path) {
    const std::string name = path.lexically_normal().string();
    if (name == "/dev/stdout") return 1;
    if (name == "/dev/stderr") return 2;
    const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/", "/proc/" + std::to_string(::getpid()) + "/fd/"};
    for (const std::string& prefix : prefixes) {
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        int fd = -1;
        const char* end = name.data() + name.size();
        const auto parsed = std::from_chars(name.data() + prefix.size(), end, fd);
        if (parsed.ec == std::errc() && parsed.ptr == end) return fd;
    }
    return std::nullopt;
}

// The process's umask, read where the system shows it; asking umask() for
// it would clear it for an instant, in which another thread's new file
// would be open to everyone.
mode_t ProcessUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("Umask:")) continue;
        const std::size_t digits = line.find_first_of("01234567");
        unsigned mask = 0;
        if (digits != std::string::npos &&
            std::from_chars(line.data() + digits, line.data() + line.size(), mask, 8).ec == std::errc()) {
            return static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions a new file gets from open(): 0666 less the umask. The
// program never changes its umask, so it is asked once.
mode_t NewFilePermissions() {
    static const mode_t permissions = 0666 & ~ProcessUmask();
    return permissions;
}

// Writes all of `content`; 0, or the error.
int WriteAll(int fd, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

bool IsRegular(const std::optional<struct stat>& status) { return status && S_ISREG(status->st_mode); }

}  // namespace

OutputFile::OutputFile(fs::path path) : shown_(std::move(path)) {
    fs::path at = shown_;
    for (int hops = 0;; ++hops) {
        if (at.is_absolute()) {
            if (const std::optional<int> fd = InheritedDescriptor(at)) {
                const int flags = ::fcntl(*fd, F_GETFL);
                if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) Fail(shown_, "write", EBADF);
                inherited_ = *fd;
                struct stat info;
                if (::fstat(*fd, &info) == 0) status_ = info;
                return;
            }
        }
        struct stat info;
        if (::lstat(at.c_str(), &info) != 0) break;  // a new name
        if (!S_ISLNK(info.st_mode)) {
            status_ = info;
            break;
        }
        if (hops == kMaxLinkHops) Fail(shown_, "write", ELOOP);
        std::error_code ec;
        const fs::path link = fs::read_symlink(at, ec);
        if (ec) Fail(shown_, "write", ec.value());
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    target_ = at;
}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    if (openedFd_ >= 0) ::close(openedFd_);
}

bool OutputFile::InPlace() const { return inherited_ >= 0 || (status_ && !S_ISREG(status_->st_mode)); }

bool OutputFile::SameFileAs(const OutputFile& other) const {
    if (fs::absolute(shown_).lexically_normal() == fs::absolute(other.shown_).lexically_normal()) return true;
    if (IsRegular(status_) && IsRegular(other.status_)) {
        return status_->st_dev == other.status_->st_dev && status_->st_ino == other.status_->st_ino;
    }
    if (status_ || other.status_ || inherited_ >= 0 || other.inherited_ >= 0) return false;
    std::error_code ec, otherEc;
    const fs::path mine = fs::weakly_canonical(fs::absolute(target_), ec);
    const fs::path theirs = fs::weakly_canonical(fs::absolute(other.target_), otherEc);
    return !ec && !otherEc && mine == theirs;
}

void OutputFile::Prepare(std::string_view content, FileSync sync) {
    if (status_ && S_ISDIR(status_->st_mode)) Fail(shown_, "write", EISDIR);
    if (inherited_ >= 0) {
        content_.assign(content);
        return;
    }
    if (InPlace()) {
        // Opened now, so that a target that may not be written stops every
        // output before any is committed; a FIFO waits here for its reader.
        openedFd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (openedFd_ < 0) Fail(shown_, "write", errno);
        content_.assign(content);
        return;
    }
    // A file that may not be written is refused, also for a user (root)
    // whom the system would let replace it: a read-only file is kept.
    if (status_) {
        if (::access(target_.c_str(), W_OK) != 0) Fail(shown_, "write", errno);
        if ((status_->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) Fail(shown_, "write", EACCES);
    }
    const fs::path folder = target_.parent_path();
    const std::string prefix = (folder.empty() ? std::string() : (folder / "").string()) + kTemporaryPrefix;
    const int fd = CreateTemporaryFile(AT_FDCWD, prefix, temporary_, registered_);
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        Fail(shown_, "create", error);
    }
    int error = WriteAll(fd, content);
    // A replaced file's permissions are kept where they differ from a new one's.
    const mode_t permissions = status_ ? status_->st_mode & 07777 : NewFilePermissions();
    if (error == 0 && permissions != NewFilePermissions() && ::fchmod(fd, permissions) != 0) error = errno;
    if (error == 0 && sync == FileSync::Now && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) Fail(shown_, "write", error);
}

void OutputFile::Commit() {
    if (inherited_ >= 0 || openedFd_ >= 0) {
        const int fd = inherited_ >= 0 ? inherited_ : openedFd_;
        int error = WriteAll(fd, content_);
        if (openedFd_ >= 0) {
            if (::close(openedFd_) != 0 && error == 0) error = errno;
            openedFd_ = -1;
        }
        content_.clear();
        if (error != 0) Fail(shown_, "write", error);
        return;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(shown_, "replace", errno);
    temporary_.clear();
    registered_.reset();
}

void WriteOutputsTogether(std::initializer_list<std::pair<OutputFile*, std::string_view>> outputs) {
    for (const auto& [output, content] : outputs) output->Prepare(content);
    for (const bool inPlace : {true, false}) {
        for (const auto& [output, content] : outputs) {
            if (output->InPlace() == inPlace) output->Commit();
        }
    }
}

void WriteFileAtomically(const fs::path& path, std::string_view content, FileSync sync) {
    OutputFile output(path);
    output.Prepare(content, sync);
    output.Commit();
}

bool WriteNewFileInFolder(int folderFd, const std::string& name, std::string_view content, const fs::path& shown) {
    std::string temporary;
    std::optional<RegisteredTemporary> registered;
    const int fd = CreateTemporaryFile(folderFd, kTemporaryPrefix, temporary, registered);
    if (fd < 0) Fail(shown, "create", errno);
    int error = WriteAll(fd, content);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlinkat(folderFd, temporary.c_str(), 0);
        Fail(shown, "write", error);
    }
    if (::renameat2(folderFd, temporary.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    ::unlinkat(folderFd, temporary.c_str(), 0);
    if (error == EEXIST || error == EINVAL || error == ENOSYS) return false;
    Fail(shown, "replace", error);
}
