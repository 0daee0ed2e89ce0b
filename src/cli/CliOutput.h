// SPDX-License-Identifier: MIT
#pragma once

// How every lexivane-cli command writes: its results to standard output,
// each write checked, and its messages to standard error, safe for a
// terminal.
#include <exception>
#include <string>
#include <string_view>

// A command's results on standard output: buffered, every write and the
// final Finish() checked. A failure throws BoundaryError "Cannot write
// <what> to standard output: <reason>".
class StandardOutput {
public:
    explicit StandardOutput(std::string what) : what_(std::move(what)) {}
    ~StandardOutput() = default;  // without Finish(), what is buffered is dropped
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void Write(std::string_view text);
    // Writes what is buffered.
    void Finish();

private:
    std::string what_;  // "the table"
    std::string buffer_;
};

// Writes `text` as `what` to standard output at once.
void WriteStandardOutput(const std::string& what, std::string_view text);

// Writes "<who>: <message>" to standard error, with control characters and
// bytes that are not UTF-8 shown escaped (see NameForMessage); text that is
// escaped already stays as it is.
void ReportError(const std::string& who, std::string_view message);

// The exit status for a failure: 1 for any boundary error (or another
// exception), as the README's Errors paragraph says.
int ExitStatusFor(const std::exception& error);
