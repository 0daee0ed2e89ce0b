// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "analysis/AnalysisRun.h"
#include "analysis/Timestamp.h"
#include "results/Provenance.h"

// What a run takes from where it runs rather than from the user's choices.
struct RunPlace {
    std::filesystem::path programFolder;  // the lists go beside the program when it can be written
    std::filesystem::path listsDir;       // the folder asked for the lists; empty: as above
    std::string collateLocale;            // the C library's LC_COLLATE name ("da_DK.UTF-8")
    std::string codeset;                  // the locale's code page (nl_langinfo(CODESET))
    TimestampFormats timestampFormats;    // LC_TIME's date and time formats
    std::time_t now = 0;
};

// The folder of the running program (from /proc/self/exe), or the current
// folder when that cannot be read.
std::filesystem::path ThisProgramFolder();

// The place of this process now: its LC_COLLATE, LC_CTYPE and LC_TIME, and
// the clock.
RunPlace ThisProcessPlace(const std::filesystem::path& programFolder, const std::filesystem::path& listsDir = {});

// `chosen` with the code page of this process's locale beside it: how a
// front end that reads texts outside a run decodes them, as a run would.
TextDecoding DecodingOfThisProcess(TextDecoding chosen);

// Fills what `settings` take from the place, the same for every front end:
// the lists' root, the timestamp that names the run's list folder, the
// collation of the lists and the locale's code page for decoding. The
// user's choices (the forced code page among them) stay as they are.
void FillRunEnvironment(RunSettings& settings, const RunPlace& place);

// What produced a run with `settings` that began at `started`: the program's
// version and the settings; the front end adds the format, the filter and
// the number of texts.
Provenance ProvenanceOfRun(const RunSettings& settings, std::time_t started);
