// SPDX-License-Identifier: MIT
// lexivane-cli: the analysis and its parts, headless.
#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Version.h"

namespace {

// Runs a command line after the command's name: the shared parser fills the
// command's options, then the command runs with them.
using CommandMain = int (*)(const std::string& command, const std::vector<std::string>& args);

struct CliCommand {
    const char* name;     // as typed after lexivane-cli
    const char* summary;  // one line for --help
    CommandMain run;
};

// Prints the usage for a help request (exit 0) or a parse error (exit 2).
int ReportParse(const OptionParser& parser, const ParseResult& parsed) {
    if (parsed.kind == ParseResult::Kind::Help) {
        std::fputs(parser.Usage().c_str(), stdout);
        return kExitOk;
    }
    std::fprintf(stderr, "%s: %s\n\n%s", parser.Command().c_str(), parsed.message.c_str(), parser.Usage().c_str());
    return kExitUsage;
}

template <class Options, int (*Run)(const Options&)>
int ParseAndRun(const std::string& command, const std::vector<std::string>& args) {
    Options options;
    OptionParser parser(command);
    DeclareOptions(parser, options);
    const ParseResult parsed = parser.Parse(args);
    return parsed.kind == ParseResult::Kind::Run ? Run(options) : ReportParse(parser, parsed);
}

constexpr CliCommand kCommands[] = {
    {"analyze", "analyse texts and write the result table", ParseAndRun<AnalyzeOptions, RunAnalyze>},
    {"explain", "sentence-level detail of a text", ParseAndRun<ExplainOptions, RunExplain>},
    {"lemma", "lemmatise words read from standard input", ParseAndRun<LemmaOptions, RunLemma>},
    {"stats", "readability statistics and syllables of each file", ParseAndRun<StatsOptions, RunStats>},
    {"syllables", "count the syllables of words read from standard input",
     ParseAndRun<SyllablesOptions, RunSyllables>},
};

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "Usage: lexivane-cli COMMAND [OPTIONS] [ARGS...]\n\nCommands:\n");
    for (const CliCommand& command : kCommands) {
        std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
    }
    std::fprintf(out, "\n'lexivane-cli COMMAND --help' describes a command.\n"
                      "Options: --help, --version\n");
}

}  // namespace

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
    for (const CliCommand& command : kCommands) {
        if (first == command.name) {
            return command.run("lexivane-cli " + first, std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "lexivane-cli: unknown command '%s'\n\n", first.c_str());
    PrintHelp(stderr);
    return kExitUsage;
}
