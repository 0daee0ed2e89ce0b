// SPDX-License-Identifier: MIT
// Locales that the tests build for themselves with localedef, so that a test
// of locale behaviour never depends on which locales the machine has: the
// test builds the one it needs or fails loudly.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace testlocale {

// The folder (for LOCPATH) that holds the locales built by this process;
// removed when the process ends.
inline const std::filesystem::path& Folder() {
    static const testfiles::ScratchDir folder("locales");
    return folder.path();
}

// The locale name that Build(language) makes, e.g. "de_DE.UTF-8".
inline std::string Utf8Name(const std::string& language) { return language + ".UTF-8"; }

// Builds `<language>.UTF-8` (e.g. "de_DE") into Folder() unless it is there.
// A failure names the command and what localedef said.
inline ::testing::AssertionResult Build(const std::string& language) {
    const std::filesystem::path target = Folder() / Utf8Name(language);
    if (std::filesystem::exists(target / "LC_NUMERIC")) return ::testing::AssertionSuccess();
    const std::filesystem::path log = Folder() / (language + ".log");
    const std::string command = "localedef -i " + language + " -f UTF-8 '" + target.string() + "' >'" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (std::filesystem::exists(target / "LC_NUMERIC") && std::filesystem::exists(target / "LC_COLLATE")) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "cannot build the locale " << Utf8Name(language) << " (the Debian "
                                         << "package `locales` provides localedef and its sources): `" << command
                                         << "` gave status " << status << ": " << testfiles::ReadFile(log);
}

// The environment assignments, for a shell command, that run a program under
// the built locale `language` for every category.
inline std::string ShellEnvironment(const std::string& language) {
    return "LOCPATH='" + Folder().string() + "' LC_ALL=" + Utf8Name(language);
}

// Builds `language` and points this process's environment at it (LOCPATH and
// LC_ALL), for code that reads the locale later, such as a QApplication made
// after this call. Call it before anything loads a locale.
inline ::testing::AssertionResult UseForThisProcess(const std::string& language) {
    ::testing::AssertionResult built = Build(language);
    if (!built) return built;
    ::setenv("LOCPATH", Folder().c_str(), 1);
    ::setenv("LC_ALL", Utf8Name(language).c_str(), 1);
    return built;
}

// A result table with "," for "." in every cell but the file names (the
// first field of each line): the table of the C locale as a comma locale
// must give it.
inline std::string WithDecimalCommas(std::string table) {
    bool inFileName = true;
    for (char& c : table) {
        if (c == '\n') inFileName = true;
        if (c == '\t') inFileName = false;
        if (c == '.' && !inFileName) c = ',';
    }
    return table;
}

}  // namespace testlocale
