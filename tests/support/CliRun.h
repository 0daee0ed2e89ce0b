// SPDX-License-Identifier: MIT
// Runs lexivane-cli as a user does, through the shell.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace testfiles {

struct CliResult {
    int exitCode;
    std::string out, err;
};

// Runs lexivane-cli with `args` (already quoted for the shell) and `input` on
// standard input, under the environment assignments `environment` (or any
// command prefix, e.g. one that changes the user). Its streams pass through
// files in `scratch`.
inline CliResult RunCli(const std::filesystem::path& scratch, const std::string& args, const std::string& input = "",
                        const std::string& environment = "LC_ALL=C") {
    const std::filesystem::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
    WriteFile(in, input);
    const std::string command = environment + " " + std::string(LEXIVANE_BIN_DIR) + "/lexivane-cli " + args + " <" +
                                in.string() + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), ReadFile(out), ReadFile(err)};
}

}  // namespace testfiles
