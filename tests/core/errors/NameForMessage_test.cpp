// SPDX-License-Identifier: MIT
// Names in messages: nothing in a name reaches the terminal as a control.
#include "errors/NameForMessage.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "errors/BoundaryError.h"

namespace {

TEST(NameForMessage, EscapesControlsAndBadBytesKeepsTheRest) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"essay 1.txt", "essay 1.txt"},
        {"caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},                   // letters beyond ASCII stay
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"a\tb\rc\nd", "a\\tb\\rc\\nd"},
        {"\x1B[2J\x1B]0;title\x07.txt", "\\x1B[2J\\x1B]0;title\\x07.txt"},  // clear screen, set title
        {"del\x7F", "del\\x7F"},
        {"\xC2\x9B" "31m", "\\xC2\\x9B31m"},                      // C1 CSI, which terminals obey
        {"latin1 \xE9t\xE9.txt", "latin1 \\xE9t\\xE9.txt"},        // not UTF-8
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                      // an encoded surrogate
        {"\xF0\x9F\x98", "\\xF0\\x9F\\x98"},                      // cut short
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0here", 8), "nul\\x00here"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameForMessage(c.name), c.shown) << c.shown;
}

TEST(BoundaryError, KindsFollowTheSystemsReason) {
    EXPECT_EQ(ErrorKindOfErrno(ENOENT), ErrorKind::Missing);
    EXPECT_EQ(ErrorKindOfErrno(EACCES), ErrorKind::NotPermitted);
    EXPECT_EQ(ErrorKindOfErrno(ENOSPC), ErrorKind::WriteFailed);
    EXPECT_EQ(ErrorKindOfErrno(EIO), ErrorKind::Failed);
    EXPECT_EQ(ErrorKindOf(BoundaryError(ErrorKind::Hostile, "x")), ErrorKind::Hostile);
    EXPECT_EQ(ErrorKindOf(std::runtime_error("x")), ErrorKind::Failed);
}

}  // namespace
