// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "errors/BoundaryError.h"

// What the text list knows of a file beside its path, to tell the same file
// reached through a link from a different file: its inode number and, once
// the file has been looked at with stat (which follows links), its device.
// A folder's listing gives the inode number of most entries without a stat.
struct FileIdentity {
    ino_t inode = 0;
    std::optional<dev_t> device;  // set when `inode` comes from stat
};

// A path as listed, with what is known of its file (nothing when it could
// not be looked at: such a path is still listed, and its reading fails).
struct ListedPath {
    std::string path;
    std::optional<FileIdentity> identity;
};

// The identity of the file `path` names, following links; nothing when it
// cannot be looked at.
std::optional<FileIdentity> StatIdentity(const std::string& path);

// Every entry of `folder` (files, hidden ones and sub-folders alike, not
// entered; "." and ".." left out) whose name `keep` accepts, as full paths
// sorted by name. Throws BoundaryError naming the folder, with the system's
// reason, when the folder cannot be opened or read to its end (kind
// Missing, NotPermitted or Failed): a folder that cannot be listed is never
// taken for an empty one.
std::vector<ListedPath> ListFolder(const std::string& folder, bool (*keep)(const std::string& name));

// The message of a folder that cannot be listed.
BoundaryError FolderListingError(const std::string& folder, int error);
