// SPDX-License-Identifier: MIT
// Opening a text: only regular files are read, refused ones are named, and
// nothing blocks on a FIFO.
#include "documents/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "TestFiles.h"
#include "documents/DocumentFormatError.h"
#include "documents/LoadText.h"

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    // The message of LoadText on `path`, or "" when it read the file.
    static std::string ErrorOf(const fs::path& path) {
        try {
            LoadText(path, TextDecoding{});
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    // Binds a socket at `path`; fails the test when it cannot.
    static void MakeSocket(const fs::path& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
        ::close(fd);
    }

    testfiles::ScratchDir scratch_{"regular"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedByNameWithoutBlocking) {
    for (const char* name : {"fifo.txt", "fifo.doc"}) ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0) << name;
    fs::create_symlink("/dev/zero", dir_ / "zero.txt");
    fs::create_symlink("/dev/null", dir_ / "null.doc");
    MakeSocket(dir_ / "s.txt");
    for (const char* name : {"fifo.txt", "fifo.doc", "zero.txt", "null.doc", "s.txt"}) {
        const std::string message = ErrorOf(dir_ / name);
        EXPECT_NE(message.find("Cannot read file \"" + (dir_ / name).string() + "\""), std::string::npos) << message;
        EXPECT_NE(message.find("it is not a regular file"), std::string::npos) << message;
    }
}

TEST_F(RegularFileTest, FoldersAndMissingFilesAreNamedWithTheirReason) {
    fs::create_directories(dir_ / "folder.txt");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"folder.txt", "it is a folder"}, {"missing.txt", "No such file or directory"}};
    for (const auto& c : cases) {
        const std::string message = ErrorOf(dir_ / c.name);
        EXPECT_NE(message.find((dir_ / c.name).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST_F(RegularFileTest, ReadsAndCountsTheBytesOfARegularFileAlsoThroughALink) {
    testfiles::WriteFile(dir_ / "a.txt", "abcdef");
    fs::create_symlink(dir_ / "a.txt", dir_ / "link.txt");
    RegularFile file(dir_ / "link.txt");
    EXPECT_EQ(file.sizeHint(), 6u);
    char buffer[4];
    ASSERT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    ASSERT_EQ(file.ReadAt(4, buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    file.Rewind();
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(file.bytesRead(), 7u);
}

TEST_F(RegularFileTest, ReadRegularFileNamesTheFileInEveryFailure) {
    testfiles::WriteFile(dir_ / "a.txt", "x");
    const auto messageOf = [&](const std::function<std::string(RegularFile&)>& read) {
        try {
            ReadRegularFile(dir_ / "a.txt", read);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    const std::string prefix = "Cannot read file \"" + (dir_ / "a.txt").string() + "\": ";
    EXPECT_EQ(messageOf([](RegularFile&) -> std::string { throw DocumentFormatError("damaged"); }),
              prefix + "damaged");
    EXPECT_EQ(messageOf([](RegularFile&) -> std::string { throw std::bad_alloc(); }), prefix + "not enough memory");
}

}  // namespace
