// SPDX-License-Identifier: MIT
#include "results/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
// not exist), so that the link itself is kept and its target replaced.
fs::path FollowLinks(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0;; ++hops) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        if (hops == kMaxLinkHops) Fail(path, "write", ELOOP);
        std::error_code ec;
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) Fail(path, "write", ec.value());
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

// The permissions the new file gets: those of the file it replaces, else the
// usual ones. A file that may not be written is refused, also for a user
// (root) whom the system would let replace it: a read-only file is kept.
mode_t PermissionsFor(const fs::path& target, const fs::path& shown) {
    struct stat info;
    if (::stat(target.c_str(), &info) != 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }
    if (::access(target.c_str(), W_OK) != 0) Fail(shown, "write", errno);
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) Fail(shown, "write", EACCES);
    return info.st_mode & 07777;
}

// A short temporary name in the target's folder: its length does not depend
// on the target's name, which may already be as long as a name can be.
std::string TemporaryPattern(const fs::path& target) {
    const fs::path folder = target.parent_path();
    return (folder.empty() ? fs::path(".lexivane-XXXXXX") : folder / ".lexivane-XXXXXX").string();
}

void WriteAll(int fd, std::string_view content, const std::string& temporary, const fs::path& shown) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporary.c_str());
            Fail(shown, "write", error);
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view content, FileSync sync) {
    const fs::path target = FollowLinks(path);
    const mode_t permissions = PermissionsFor(target, path);
    std::string temporary = TemporaryPattern(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail(path, "create", errno);
    WriteAll(fd, content, temporary, path);
    // mkstemp makes the file private; give it the permissions chosen above.
    ::fchmod(fd, permissions);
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
