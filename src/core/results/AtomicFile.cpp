// SPDX-License-Identifier: MIT
#include "results/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(const fs::path& path, const char* what, int error) {
    throw std::runtime_error(std::string("Cannot ") + what + " file \"" + path.string() + "\": " +
                             std::strerror(error));
}

// The file that `path` names once its symbolic links are followed (it need
// not exist), so that the link itself is kept and its target replaced; with
// its status when it exists.
struct Target {
    fs::path path;
    std::optional<struct stat> status;
};
Target FollowLinks(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0) return {target, std::nullopt};
        if (!S_ISLNK(info.st_mode)) return {target, info};
        if (hops == kMaxLinkHops) Fail(path, "write", ELOOP);
        std::error_code ec;
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) Fail(path, "write", ec.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

// The permissions a new file gets from open(): 0666 less the umask. The
// program never changes its umask, so it is asked once.
mode_t NewFilePermissions() {
    static const mode_t permissions = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }();
    return permissions;
}

// The permissions the new file gets: those of the file it replaces, else
// none (open() gives a new file the usual ones). A file that may not be
// written is refused, also for a user (root) whom the system would let
// replace it: a read-only file is kept.
std::optional<mode_t> PermissionsFor(const Target& target, const fs::path& shown) {
    if (!target.status) return std::nullopt;
    if (::access(target.path.c_str(), W_OK) != 0) Fail(shown, "write", errno);
    if ((target.status->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) Fail(shown, "write", EACCES);
    return target.status->st_mode & 07777;
}

// A short temporary file name: its length does not depend on the target's
// name, which may already be as long as a name can be.
std::string TemporaryFileName() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".lexivane-";
    for (int i = 0; i < 8; ++i) name.push_back(kDigits[random() % (sizeof kDigits - 1)]);
    return name;
}

// A temporary name in the target's folder.
std::string TemporaryName(const fs::path& target) {
    const std::string name = TemporaryFileName();
    const fs::path folder = target.parent_path();
    return (folder.empty() ? fs::path(name) : folder / name).string();
}

// Creates a new temporary file beside `target` with the usual permissions
// for a new file, like mkstemp but without its private mode, so that no
// extra chmod is needed. Returns the descriptor and sets `temporary`.
int CreateTemporary(const fs::path& target, std::string& temporary) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = TemporaryName(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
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

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view content, FileSync sync) {
    const Target resolved = FollowLinks(path);
    const fs::path& target = resolved.path;
    const std::optional<mode_t> permissions = PermissionsFor(resolved, path);
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) Fail(path, "create", errno);
    if (const int error = WriteAll(fd, content)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(path, "write", error);
    }
    // A replaced file's permissions are kept where they differ from a new one's.
    if (permissions && *permissions != NewFilePermissions()) ::fchmod(fd, *permissions);
    if ((sync == FileSync::Now && ::fsync(fd) != 0) || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(path, "write", error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(path, "replace", error);
    }
}

bool WriteNewFileInFolder(int folderFd, const std::string& name, std::string_view content, const fs::path& shown) {
    constexpr int kAttempts = 100;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temporary = TemporaryFileName();
        fd = ::openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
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
