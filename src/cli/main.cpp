// SPDX-License-Identifier: MIT
// lexivane-cli: the analysis and its parts, headless.
#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "CliOutput.h"
#include "Commands.h"
#include "Version.h"
#include "results/TemporaryFiles.h"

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
        WriteStandardOutput("the usage", parser.Usage());
        return kExitOk;
    }
    ReportError(parser.Command(), parsed.message);
    std::fprintf(stderr, "\n%s", parser.Usage().c_str());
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

std::string HelpText() {
    std::string text = "Usage: lexivane-cli COMMAND [OPTIONS] [ARGS...]\n\nCommands:\n";
    for (const CliCommand& command : kCommands) {
        char line[128];
        std::snprintf(line, sizeof line, "  %-10s %s\n", command.name, command.summary);
        text += line;
    }
    return text + "\n'lexivane-cli COMMAND --help' describes a command.\nOptions: --help, --version\n";
}

int Run(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // Lets the allocator keep one text's large buffers for the next text
    // instead of returning them to the system and faulting them in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (argc < 2) {
        std::fputs(HelpText().c_str(), stderr);
        return kExitUsage;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        WriteStandardOutput("the usage", HelpText());
        return kExitOk;
    }
    if (first == "--version") {
        WriteStandardOutput("the version", "lexivane-cli " LEXIVANE_VERSION "\n");
        return kExitOk;
    }
    for (const CliCommand& command : kCommands) {
        if (first == command.name) {
            return command.run("lexivane-cli " + first, std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    ReportError("lexivane-cli", "unknown command '" + first + "'");
    std::fprintf(stderr, "\n%s", HelpText().c_str());
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    RemoveTemporariesOnSignals();
    // Every failure at a boundary (a file or stream that cannot be written)
    // reaches here as an exception that names it; its kind gives the status.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        ReportError("lexivane-cli", error.what());
        return ExitStatusFor(error);
    }
}
