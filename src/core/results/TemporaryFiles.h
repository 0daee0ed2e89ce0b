// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// Temporary files that a program stopped by SIGINT or SIGTERM must not leave
// behind. A writer registers each temporary for as long as it exists; the
// handlers that RemoveTemporariesOnSignals() installs remove every
// registered one, then end the process by the same signal. The registry is a
// fixed table of slots read by the handler without locks; a temporary that
// finds no free slot is simply not removed on a signal.
class RegisteredTemporary {
public:
    // `name` relative to the open folder `folderFd`, or AT_FDCWD for a path.
    RegisteredTemporary(int folderFd, const std::string& name) noexcept;
    ~RegisteredTemporary();  // unregisters; the file itself stays
    RegisteredTemporary(const RegisteredTemporary&) = delete;
    RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

private:
    int slot_;
};

// Creates a new file named `prefix` and eight random letters or digits in
// the open folder `folderFd` (AT_FDCWD for a prefix that holds its folder),
// with `mode` less the umask (0666: the usual permissions of a new file, so
// that no chmod is needed; 0600 for a private file, as mkstemp). The name is registered in `registration` before the file
// exists, so that a signal at any moment removes it. Returns the
// descriptor and sets `name`; -1 with errno when it cannot.
int CreateTemporaryFile(int folderFd, const std::string& prefix, std::string& name,
                        std::optional<RegisteredTemporary>& registration, unsigned mode = 0666);

// Installs the handlers of SIGINT and SIGTERM (for a program that has none
// of its own).
void RemoveTemporariesOnSignals();
