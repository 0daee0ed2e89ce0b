// SPDX-License-Identifier: MIT
// lexivane-cli stopped by SIGTERM or SIGINT while a temporary file exists:
// the temporary is removed and the program ends by the signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"

// Runs lexivane-cli as a child process, freezes it at the moment a temporary file appears and
// sends it SIGTERM or SIGINT. The fixture first writes texts big enough to keep the program busy,
// then waits for inotify to report the file. The order is stop, confirm the file exists, queue the
// signal, continue, so the signal cannot arrive after the file is gone. The tests then read the
// wait status and search the folders for leftovers.
extern char** environ;

namespace fs = std::filesystem;

namespace {

class SignalsTest : public ::testing::Test {
protected:
    // Texts whose frequency lists take a while to write: many distinct words each.
    void WriteTexts(int count) {
        for (int t = 0; t < count; ++t) {
            std::string text;
            for (int w = 0; w < 4000; ++w) {
                std::string word;
                // Writes the number in base 26, lowest digit first: 26 gives "ab" and 27 gives
                // "bb". The word.empty() test lets 0 still give "a". Each text has its own range
                // of 4000 numbers, so no word occurs twice in any of them.
                for (int n = t * 4000 + w; n > 0 || word.empty(); n /= 26) word.push_back(static_cast<char>('a' + n % 26));
                text += word + (w % 12 == 11 ? ".\n" : " ");
            }
            testfiles::WriteFile(texts_ / ("t" + std::to_string(t) + ".txt"), text);
        }
    }

    // Starts lexivane-cli with `args` and TMPDIR set to `temporary`;
    // waits for `watched()` to name an existing folder, then for a file whose
    // name begins with `prefix` to be created there; stops the program while
    // that file exists and sends it `signal`. Returns the program's wait
    // status; `caught` tells whether the signal came while the file existed.
    int SignalWhileTemporaryExists(const std::vector<std::string>& args, const std::function<fs::path()>& watched,
                                   const std::string& prefix, int signal, bool& caught) {
        caught = false;
        std::vector<std::string> words = {std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of `words`, so that vector must not change or go out of
        // scope before the spawn. posix_spawn finds the end of the list by the null pointer.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::string tmpdir = "TMPDIR=" + temporary_.string(), locale = "LC_ALL=C";
        // The child gets these two variables only and inherits nothing else from the test's
        // environment.
        char* envp[] = {tmpdir.data(), locale.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return -1;
        }
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. Once it returns the pid, the child
        // has been reaped and `status` holds how it ended.
        const auto ended = [&] { return ::waitpid(pid, &status, WNOHANG) == pid; };
        fs::path folder;
        while ((folder = watched()).empty()) {
            if (ended()) return status;
            ::usleep(200);
        }
        // Files created before the watch is added are not reported, so the program must still have
        // temporaries to create after its folder appears.
        const int notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(notify, folder.c_str(), IN_CREATE), 0) << folder;
        // Events are read in place through a cast, hence the alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        while (!caught) {
            pollfd ready{notify, POLLIN, 0};
            // Only after 50 ms without events is the child checked for having ended, so events
            // already queued are handled first.
            if (::poll(&ready, 1, 50) == 0) {
                if (ended()) break;
                continue;
            }
            const ssize_t got = ::read(notify, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got && !caught;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events vary in size: the name follows the fixed part and `len` counts it with
                // its padding. A failed read gives -1 and skips this loop.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0 || !std::string(event->name).starts_with(prefix)) continue;
                // Stopped, the program cannot rename the file away; the
                // signal is delivered as it continues, before anything else.
                ::kill(pid, SIGSTOP);
                // SIGSTOP takes effect asynchronously; waiting for the stop makes the existence
                // check below reliable. If the child ended instead, its status is returned and
                // `caught` stays false.
                int stopped = 0;
                ::waitpid(pid, &stopped, WUNTRACED);
                if (!WIFSTOPPED(stopped)) {
                    status = stopped;
                    ::close(notify);
                    return status;
                }
                // The file may have been renamed or removed between the event and the stop. Then
                // the child merely continues and the next matching event is tried.
                caught = fs::exists(folder / event->name);
                if (caught) ::kill(pid, signal);
                ::kill(pid, SIGCONT);
            }
        }
        ::close(notify);
        ::waitpid(pid, &status, 0);
        return status;
    }

    // The names in `folder` that begin with `prefix`.
    static std::vector<std::string> Left(const fs::path& folder, const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        return names;
    }

    // Members are initialised in this order: dir_ refers to the path held by scratch_, and the two
    // folders below are built from dir_.
    testfiles::ScratchDir scratch_{"cli-signals"};
    const fs::path& dir_ = scratch_.path();
    const fs::path texts_ = dir_ / "texts";
    const fs::path temporary_ = dir_ / "tmp";
};

TEST_F(SignalsTest, ATemporaryListFileIsRemovedAndTheProgramEndsByTheSignal) {
    WriteTexts(300);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Each signal has its own lists folder, so runFolder cannot pick up what the previous
        // round left behind.
        const fs::path lists = dir_ / ("lists" + std::to_string(signal));
        fs::create_directories(lists / "Frequency Lists");
        fs::create_directories(temporary_);
        // Gives an empty path until the program creates a folder here, which keeps the helper
        // polling. The parent folder is made beforehand because directory_iterator throws on a
        // missing one.
        const auto runFolder = [&] {
            for (const auto& entry : fs::directory_iterator(lists / "Frequency Lists")) return entry.path();
            return fs::path();
        };
        bool caught = false;
        const int status = SignalWhileTemporaryExists(
            {"analyze", "-j", "1", "--word-lists", "--lemma-lists", "--lists-dir", lists.string(), texts_.string(),
             "-o", (dir_ / "out.tsv").string()},
            runFolder, ".lexivane-", signal, caught);
        ASSERT_TRUE(caught) << "the run ended before a temporary list file was seen";
        // WIFSIGNALED is false for a program that catches the signal and exits with a code, even
        // 128 plus its number.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << std::hex << status;
        EXPECT_EQ(Left(runFolder(), ".lexivane-"), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(dir_ / "out.tsv"));
    }
}

TEST_F(SignalsTest, TheWorkbooksTemporaryIsRemoved) {
    WriteTexts(40);
    const std::vector<std::string> args = {"analyze", "--lists-dir", dir_.string(), "--format", "xlsx",
                                           "-o", (dir_ / "out.xlsx").string(), texts_.string()};
    // The folder exists before the program starts, so the watch is set up without waiting for the
    // program to create anything.
    fs::create_directories(temporary_);
    bool caught = false;
    const int status = SignalWhileTemporaryExists(args, [&] { return temporary_; }, "lexivane-xlsx-", SIGTERM, caught);
    ASSERT_TRUE(caught) << "the workbook was written before its temporary was seen";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << std::hex << status;
    EXPECT_EQ(Left(temporary_, "lexivane-xlsx-"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir_ / "out.xlsx"));
}

}  // namespace
