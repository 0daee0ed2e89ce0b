// SPDX-License-Identifier: MIT
// What lexivane-cli analyze reads and reports beside the table: the paths of
// its operands and its file list, and the texts a keep-going run could not
// measure.
#include <cstdio>
#include <exception>
#include <iostream>

#include "CliOutput.h"
#include "Commands.h"
#include "selection/PathList.h"

std::optional<std::vector<std::string>> AnalyzePaths(const AnalyzeOptions& options) {
    std::vector<std::string> paths = options.paths;
    if (!options.filesFrom) return paths;
    try {
        const std::vector<std::string> listed = *options.filesFrom == "-"
                                                    ? ReadPathList(std::cin, options.nullSeparated)
                                                    : ReadPathListFile(*options.filesFrom, options.nullSeparated);
        paths.insert(paths.end(), listed.begin(), listed.end());
    } catch (const std::exception& error) {
        ReportError("lexivane-cli", error.what());
        return std::nullopt;
    }
    return paths;
}

std::vector<std::string> FailedTextErrors(const RunOutcome& outcome) {
    std::vector<std::string> errors;
    for (const TReadability& record : outcome.results) {
        if (!record.Error.empty()) errors.push_back(record.Error);
    }
    return errors;
}

int ReportFailedTexts(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) ReportError("lexivane-cli", error);
    return errors.empty() ? kExitOk : kExitFailed;
}
