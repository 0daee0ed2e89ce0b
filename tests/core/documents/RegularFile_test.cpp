// SPDX-License-Identifier: MIT
// Opening a text: only regular files are read, refused ones are named, and
// nothing blocks on a FIFO.
#include "documents/RegularFile.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "ScopedTextLimit.h"
#include "TestFiles.h"
#include "documents/DocumentFormatError.h"
#include "documents/LoadText.h"
#include "errors/BoundaryError.h"

namespace fs = std::filesystem;

namespace {

// Checks how files are opened and read through RegularFile, ReadRegularFile and LoadText, and what
// the errors say. The tests set up files, FIFOs, links and a socket in the scratch folder, then
// look at a failure from one of two sides: ErrorOf gives its message, KindOf its kind. Successful
// reads use RegularFile directly, and a change during a reading is staged in a callback given to
// ReadRegularFile.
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
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void.
        ASSERT_GE(fd, 0) << std::strerror(errno);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array and strcpy checks no length; the strict comparison leaves room
        // for the closing zero.
        ASSERT_LT(path.string().size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, path.c_str());
        // Binding creates the entry in the file system, and it stays there after the descriptor is
        // closed.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
        ::close(fd);
    }

    testfiles::ScratchDir scratch_{"regular"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedByNameWithoutBlocking) {
    // Nothing opens these FIFOs for writing, so an ordinary blocking open for reading would hang
    // the test instead of failing it.
    for (const char* name : {"fifo.txt", "fifo.doc"}) ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0) << name;
    // What a link leads to decides: these links to devices are refused, while a link to a regular
    // file is read in a later test.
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
    // Only 2 of the 6 bytes lie at or after offset 4, so a request for 4 comes back short without
    // an error.
    ASSERT_EQ(file.ReadAt(4, buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    file.Rewind();
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'a');
    // The count covers bytes delivered, not bytes asked for, and Rewind does not reset it: 4 + 2 +
    // 1 = 7.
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
    // The return type is spelled out because a body that only throws would deduce void, which does
    // not fit the callback's std::string.
    EXPECT_EQ(messageOf([](RegularFile&) -> std::string { throw DocumentFormatError("damaged"); }),
              prefix + "damaged");
    // std::bad_alloc is not a std::runtime_error, so messageOf catches this only because
    // ReadRegularFile turns it into one that names the file.
    EXPECT_EQ(messageOf([](RegularFile&) -> std::string { throw std::bad_alloc(); }), prefix + "not enough memory");
}

}  // namespace

namespace {

// The kind of the error LoadText gives on `path`; `ok` when it read it.
std::string KindOf(const fs::path& path) {
    try {
        LoadText(path, TextDecoding{});
    } catch (const BoundaryError& error) {
        // This handler has to come before the one for std::exception, which would take a
        // BoundaryError too.
        return ErrorKindName(error.kind());
    } catch (const std::exception& error) {
        // This text equals none of the expected kinds, so a failing comparison prints the stray
        // message.
        return std::string("not a BoundaryError: ") + error.what();
    }
    return "ok";
}

// KindOf as an ordinary user: a process run as root drops to user and group
// 65534 in a child first, since root may read anything.
std::string KindAsOrdinaryUser(const fs::path& path) {
    if (::geteuid() != 0) return KindOf(path);
    // After fork the child works on a copy of the memory, so its result has to come back through a
    // pipe.
    int channel[2];
    if (::pipe(channel) != 0) return "cannot make a pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Stays in place when one of the three calls below fails, so the test reports that and not
        // a kind found as root.
        std::string kind = "cannot drop privileges";
        // The groups go before the user: once setuid has given up root, the process may no longer
        // change them.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) kind = KindOf(path);
        // _exit ends the child here without running exit handlers or flushing output buffers
        // inherited from the test runner.
        if (::write(channel[1], kind.data(), kind.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string kind;
    char buffer[256];
    // At the end of the data, read gives 0 only once every write end is closed, hence the parent
    // closes its own first.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) kind.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    // The wait reaps the child; the answer itself comes from the pipe.
    int status = 0;
    ::waitpid(child, &status, 0);
    return kind;
}

TEST_F(RegularFileTest, EveryFailureHasTheKindOfItsCause) {
    testfiles::WriteFile(dir_ / "a.txt", "text");
    testfiles::WriteFile(dir_ / "secret.txt", "text");
    // With no permission bits set, even the owner cannot open the file unless it is root.
    fs::permissions(dir_ / "secret.txt", fs::perms::none);
    ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder.txt");
    testfiles::WriteFile(dir_ / "long.txt", "more than ten bytes");
    // Begins with the signature of a zip entry but goes on as plain words, so it resembles a
    // package and cannot be read as one.
    testfiles::WriteFile(dir_ / "damaged.docx", "PK\x03\x04 not a package");
    // Each brace opens a group inside the one before, and none is closed.
    testfiles::WriteFile(dir_ / "deep.rtf", "{\\rtf1 " + std::string(100000, '{'));
    fs::copy_file(fs::path(LEXIVANE_TEST_DATA) / "documents" / "bomb.docx", dir_ / "bomb.docx");
    // In a.txt/a.txt a regular file stands where a folder should, a different system error from a
    // missing name, yet the kind is the same.
    const struct {
        std::string name;
        std::string kind;
    } cases[] = {
        {"missing.txt", "missing"},
        {"no-folder/a.txt", "missing"},
        {"a.txt/a.txt", "missing"},
        {"fifo.txt", "damaged"},
        {"folder.txt", "damaged"},
        {"damaged.docx", "damaged"},
        {"bomb.docx", "hostile"},
        {"deep.rtf", "hostile"},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOf(dir_ / c.name), c.kind) << c.name;
    EXPECT_EQ(KindAsOrdinaryUser(dir_ / "secret.txt"), "not permitted");
    // Set last so that the cases above run without it; long.txt holds 19 bytes, over the limit of
    // 10.
    const ScopedTextLimit limit(10);
    EXPECT_EQ(KindOf(dir_ / "long.txt"), "too large");
}

TEST_F(RegularFileTest, NamesInMessagesCannotReachTheTerminal) {
    // The file is not created, so the error has to quote its name, here with an escape sequence
    // for colour and a line feed.
    const fs::path name = dir_ / "bad\x1B[31m\nname.txt";
    const std::string message = ErrorOf(name);
    // The doubled backslashes look for the control characters spelled out as visible text.
    EXPECT_NE(message.find("bad\\x1B[31m\\nname.txt"), std::string::npos) << message;
    EXPECT_EQ(message.find('\x1B'), std::string::npos) << message;
}

// A text that grows, shrinks or is rewritten while it is read is refused by
// name: the reading may have taken part of the old and part of the new.
TEST_F(RegularFileTest, AFileThatChangesWhileItIsReadIsRefused) {
    const fs::path path = dir_ / "changing.txt";
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"grows", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "more"; }},
        {"shrinks", [&] { fs::resize_file(path, 3); }},
        {"rewritten in place",
         [&] {
             // Opening for both in and out does not truncate: six bytes are replaced and the size
             // stays 10, so size alone cannot show this change.
             std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
             out << "XXXXXX";
         }},
        {"unchanged", [] {}},
    };
    for (const auto& c : cases) {
        // Written anew for each case, which undoes the change made by the one before.
        testfiles::WriteFile(path, "abcdefghij");
        // An old time, so that a rewrite within the clock's tick shows.
        const timespec old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
        std::string message;
        try {
            ReadRegularFile(path, [&](RegularFile& file) {
                // Four of the ten bytes are read before the change and the rest after it, so the
                // change falls inside one reading.
                std::string text(4, '\0');
                text.resize(file.Read(text.data(), text.size()));
                c.change();
                char rest[64];
                text.append(rest, file.Read(rest, sizeof rest));
                return text;
            });
        } catch (const BoundaryError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Failed) << c.name;
            message = error.what();
        }
        if (std::string(c.name) == "unchanged") {
            // The control case: without it, a reader that refused every file would pass.
            EXPECT_EQ(message, "") << c.name;
        } else {
            EXPECT_NE(message.find("Cannot read file \"" + path.string() + "\": it changed while it was read"),
                      std::string::npos)
                << c.name << ": " << message;
        }
    }
}

}  // namespace
