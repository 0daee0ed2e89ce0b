// SPDX-License-Identifier: MIT
#include "CliOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "errors/BoundaryError.h"
#include "errors/NameForMessage.h"

namespace {

// Sends a command's results to standard output through a buffer, and its messages to standard
// error with unprintable bytes escaped. Write() collects text and hands it on by calling Finish()
// once 65536 bytes are held, so a caller must still call Finish() at the end for the remainder.
// Failures leave as exceptions, which ExitStatusFor() turns into an exit code.
constexpr std::size_t kBufferBytes = 1 << 16;

}  // namespace

void StandardOutput::Write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBufferBytes) Finish();
}

void StandardOutput::Finish() {
    std::size_t written = 0;
    while (written < buffer_.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, buffer_.data() + written, buffer_.size() - written);
        // A signal that interrupts the write before any byte went out is no failure; the same
        // range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            // Emptied before the throw, so a later Finish() cannot send the same bytes twice.
            buffer_.clear();
            throw BoundaryError(ErrorKind::WriteFailed,
                                "Cannot write " + what_ + " to standard output: " + std::strerror(error));
        }
        // write() may take fewer bytes than offered; the loop goes on from the first unsent one.
        written += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void WriteStandardOutput(const std::string& what, std::string_view text) {
    StandardOutput out(what);
    out.Write(text);
    out.Finish();
}

void ReportError(const std::string& who, std::string_view message) {
    // A backslash is kept: the text may hold names escaped already, and a
    // backslash is never part of a UTF-8 sequence, so the runs between
    // backslashes are escaped on their own.
    std::string shown;
    // at may equal size(), after a final backslash or for an empty message; substr() then yields
    // an empty run.
    for (std::size_t at = 0; at <= message.size();) {
        const std::size_t slash = std::min(message.find('\\', at), message.size());
        shown += NameForMessage(message.substr(at, slash - at));
        if (slash < message.size()) shown += '\\';
        at = slash + 1;
    }
    std::fprintf(stderr, "%s: %s\n", who.c_str(), shown.c_str());
}

int ExitStatusFor(const std::exception& error) {
    switch (ErrorKindOf(error)) {
        case ErrorKind::Missing:
        case ErrorKind::NotPermitted:
        case ErrorKind::Damaged:
        case ErrorKind::TooLarge:
        case ErrorKind::Hostile:
        case ErrorKind::WriteFailed:
        case ErrorKind::Failed:
            break;
    }
    return kExitFailed;
}
