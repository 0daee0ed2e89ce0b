// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

// What went wrong where the program meets the outside world: reading a text,
// listing a folder, writing a file or a stream. Every boundary reports its
// failures as a BoundaryError of one of these kinds, with a message that
// names the file, folder or stream and gives the system's reason; front ends
// take their exit status and their message from it.
enum class ErrorKind {
    Missing,       // no such file or folder
    NotPermitted,  // the system refused access
    Damaged,       // not what its format says, or not a regular file
    TooLarge,      // beyond a documented limit
    Hostile,       // built to exhaust time or memory (a huge token, a bomb)
    WriteFailed,   // could not be written completely
    Failed,        // any other failure of the system
};

class BoundaryError : public std::runtime_error {
public:
    BoundaryError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

// The kind of a failed system call's errno.
ErrorKind ErrorKindOfErrno(int error);

// The kind of any exception a boundary may let through: a BoundaryError's
// own, Failed for anything else.
ErrorKind ErrorKindOf(const std::exception& error);

// A short word for the kind, for logs and machine-readable output
// ("missing", "not permitted", "damaged", "too large", "hostile",
// "write failed", "failed").
const char* ErrorKindName(ErrorKind kind);
