// SPDX-License-Identifier: MIT
// lexivane-cli: the analysis and its parts, headless.
#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CommandRegistry.h"
#include "Version.h"

namespace {

std::vector<CliCommand>& Commands() {
    static std::vector<CliCommand> commands;
    return commands;
}

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "Usage: lexivane-cli COMMAND [OPTIONS] [ARGS...]\n\nCommands:\n");
    for (const CliCommand& command : Commands()) {
        std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
    }
    std::fprintf(out, "\n'lexivane-cli COMMAND --help' describes a command.\n"
                      "Options: --help, --version\n");
}

}  // namespace

const std::vector<CliCommand>& RegisteredCommands() { return Commands(); }

CommandRegistration::CommandRegistration(CliCommand command) { Commands().push_back(command); }

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // Lets the allocator keep one text's large buffers for the next text
    // instead of returning them to the system and faulting them in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (argc < 2) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintHelp(stdout);
        return kExitOk;
    }
    if (first == "--version") {
        std::puts("lexivane-cli " LEXIVANE_VERSION);
        return kExitOk;
    }
    for (const CliCommand& command : Commands()) {
        if (first == command.name) {
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "lexivane-cli: unknown command '%s'\n\n", first.c_str());
    PrintHelp(stderr);
    return kExitUsage;
}
