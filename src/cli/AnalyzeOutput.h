// SPDX-License-Identifier: MIT
#pragma once

// How lexivane-cli analyze writes its results in each format.
#include <ctime>
#include <optional>
#include <string>

#include "Commands.h"

// Why the options cannot write their output (xlsx to standard output, -o
// and --provenance naming the same file); empty when they can.
std::optional<std::string> OutputProblem(const AnalyzeOptions& options);

// The run settings for the options' format: csv, jsonl and xlsx always
// measure diversity.
RunSettings SettingsForFormat(const AnalyzeOptions& options);

// Writes the `records` of a run in the options' format to -o FILE or
// standard output (tsv in the locale's decimal separator `separator`), and
// the provenance to --provenance FILE; neither is written unless both can
// be prepared. Throws BoundaryError naming the file or stream that could not
// be written.
void WriteAnalyzeOutput(const AnalyzeOptions& options, const RunSettings& settings, TTReadabilityArray records,
                        std::time_t started, const std::string& separator);
