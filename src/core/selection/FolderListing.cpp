// SPDX-License-Identifier: MIT
#include "selection/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "errors/NameForMessage.h"

std::optional<FileIdentity> StatIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_ino, status.st_dev};
}

BoundaryError FolderListingError(const std::string& folder, int error) {
    return BoundaryError(ErrorKindOfErrno(error),
                         "Cannot list folder \"" + NameForMessage(folder) + "\": " + std::strerror(error));
}

std::vector<ListedPath> ListFolder(const std::string& folder, bool (*keep)(const std::string& name)) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) throw FolderListingError(folder, errno);
    const std::string prefix = folder + (!folder.empty() && folder.back() == '/' ? "" : "/");
    // Names first, sorted while short, then made full paths.
    std::vector<ListedPath> listed;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) throw FolderListingError(folder, errno);
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == ".." || !keep(name)) continue;
        // The entry's own inode number is that of its file unless it is a
        // link (or of a type the folder does not tell): then stat follows it.
        std::optional<FileIdentity> identity;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) identity = StatIdentity(prefix + name);
        else identity = FileIdentity{entry->d_ino, std::nullopt};
        listed.push_back({std::move(name), identity});
    }
    std::sort(listed.begin(), listed.end(), [](const ListedPath& a, const ListedPath& b) { return a.path < b.path; });
    for (ListedPath& path : listed) path.path.insert(0, prefix);
    return listed;
}
