// SPDX-License-Identifier: MIT
#include "errors/BoundaryError.h"

#include <cerrno>

// Sorts failures into the few kinds that callers act on, starting from an errno value or from a
// caught exception, and gives each kind its printable word. Whatever is not recognised ends up as
// Failed.
ErrorKind ErrorKindOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ErrorKind::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return ErrorKind::NotPermitted;
        case EFBIG:
        case ENAMETOOLONG:
            return ErrorKind::TooLarge;
        case ENOSPC:
        case EDQUOT:
        case EPIPE:
            return ErrorKind::WriteFailed;
        default:
            return ErrorKind::Failed;
    }
}

ErrorKind ErrorKindOf(const std::exception& error) {
    // The pointer form of dynamic_cast gives null instead of throwing, and it also matches classes
    // derived from BoundaryError.
    const auto* boundary = dynamic_cast<const BoundaryError*>(&error);
    return boundary != nullptr ? boundary->kind() : ErrorKind::Failed;
}

const char* ErrorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Missing: return "missing";
        case ErrorKind::NotPermitted: return "not permitted";
        case ErrorKind::Damaged: return "damaged";
        case ErrorKind::TooLarge: return "too large";
        case ErrorKind::Hostile: return "hostile";
        case ErrorKind::WriteFailed: return "write failed";
        // Leaves the switch for the shared return, which also covers a value outside the
        // enumerators.
        case ErrorKind::Failed: break;
    }
    return "failed";
}
