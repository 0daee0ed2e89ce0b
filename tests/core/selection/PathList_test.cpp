// SPDX-License-Identifier: MIT
// File lists from scripts: line- or NUL-separated paths, and a list that
// cannot be read.
#include "selection/PathList.h"

#include <gtest/gtest.h>

#include <sstream>

#include "TestFiles.h"

namespace {

TEST(SplitPathList, TakesEachLineOrNulSeparatedPathAndSkipsEmptyOnes) {
    using Paths = std::vector<std::string>;
    // In line mode a "\r" just before the newline is dropped, but one inside a name stays, as do
    // spaces at either end. In NUL mode newlines and tabs belong to the path. The last path needs
    // no separator after it. Strings holding a NUL are built with their length, such as 24,
    // because a plain literal would end at the first NUL.
    const struct {
        std::string content;
        bool nul;
        Paths expected;
    } cases[] = {
        {"a.txt\nb c.txt\n", false, {"a.txt", "b c.txt"}},
        {"a.txt\n\n\nlast.txt", false, {"a.txt", "last.txt"}},
        {" lead.txt \n", false, {" lead.txt "}},
        {"crlf.txt\r\nlast.txt\r\n\r\n", false, {"crlf.txt", "last.txt"}},
        {"cr\rinside.txt\n", false, {"cr\rinside.txt"}},
        {std::string("line\nbreak.txt\0tab\t.txt\0", 24), true, {"line\nbreak.txt", "tab\t.txt"}},
        {std::string("\0\0x", 3), true, {"x"}},
        {"", false, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitPathList(c.content, c.nul), c.expected) << c.content;
}

TEST(SplitPathList, RefusesANulInALineSeparatedListAndSaysToAddNull) {
    try {
        // The result is dropped, as only the exception matters.
        SplitPathList(std::string("a.txt\0b.txt\0", 12), false);
        FAIL() << "a NUL-separated list was read as one line";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("--null"), std::string::npos) << error.what();
    }
}

TEST(ReadPathList, ReadsAStreamAndAFileAndNamesAFileItCannotRead) {
    std::istringstream in("one.txt\ntwo.txt\n");
    EXPECT_EQ(ReadPathList(in, false), (std::vector<std::string>{"one.txt", "two.txt"}));

    testfiles::ScratchDir scratch("path-list");
    // The 11 bytes are two names of five and the NUL between them.
    testfiles::WriteFile(scratch / "list", std::string("x.txt\0y.txt", 11));
    EXPECT_EQ(ReadPathListFile(scratch / "list", true), (std::vector<std::string>{"x.txt", "y.txt"}));
    // The second case is a folder: it must give an error too, not pass for an empty list.
    for (const std::string name : {"missing", ""}) {
        const std::string path = (scratch / name).string();  // "" names the folder itself
        try {
            ReadPathListFile(path, false);
            // ADD_FAILURE, unlike FAIL, does not return, so the other name is still tried.
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + path + "\""), std::string::npos) << error.what();
        }
    }
}

}  // namespace
