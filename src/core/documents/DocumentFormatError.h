// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

// A document that a reader cannot take apart. The message is the reason only;
// ReadRegularFile puts the file's name in front of it.
class DocumentFormatError : public std::runtime_error {
public:
    explicit DocumentFormatError(const std::string& reason) : std::runtime_error(reason) {}
};
