// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "errors/BoundaryError.h"

// A file that a reader cannot take apart (kind Damaged), or refuses for
// another reason of its content (a text over the limit: TooLarge; a bomb or
// a huge token: Hostile). The message is the reason only; ReadRegularFile
// puts the file's name in front of it.
class DocumentFormatError : public BoundaryError {
public:
    explicit DocumentFormatError(const std::string& reason, ErrorKind kind = ErrorKind::Damaged)
        : BoundaryError(kind, reason) {}
};
