// SPDX-License-Identifier: MIT
// The standard output of a shell command, for tests that compare with a reference script.
#pragma once

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The whole output of `command`; empty when it could not be started or did not exit with 0.
inline std::optional<std::string> CommandOutput(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return output;
}

// The lines of a reference script's output (python3 tests/support/SCRIPT ARGS), each split
// at tabs; empty when the script failed, which `ok` then says.
inline std::vector<std::vector<std::string>> ReferenceRows(const std::string& scriptAndArgs, bool& ok) {
    const std::optional<std::string> output =
        CommandOutput("python3 " LEXIVANE_SOURCE_DIR "/tests/support/" + scriptAndArgs);
    ok = output.has_value();
    std::vector<std::vector<std::string>> rows;
    std::stringstream lines(output.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& fields = rows.emplace_back();
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    }
    return rows;
}
