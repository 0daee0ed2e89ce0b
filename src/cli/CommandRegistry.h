// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// A subcommand of lexivane-cli. Each command's file registers itself with a
// static CommandRegistration, so adding a command touches no other file.
struct CliCommand {
    const char* name;     // as typed after lexivane-cli
    const char* summary;  // one line for --help
    int (*run)(const std::vector<std::string>& args);  // args after the name; returns the exit code
};

// Exit codes of every command.
enum CliExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

const std::vector<CliCommand>& RegisteredCommands();

struct CommandRegistration {
    explicit CommandRegistration(CliCommand command);
};
