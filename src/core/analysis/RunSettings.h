// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "documents/TextDecoding.h"

// What a run measures and where it writes its lists.
struct RunSettings {
    int basis = 100;  // STTR basis
    bool wordLists = false;
    bool lemmaLists = false;
    std::filesystem::path listsRoot;  // "Frequency Lists" is made inside it
    std::string timestamp;            // names the run's list folder
    TextDecoding decoding;
    std::string collationLocale;      // ICU locale of the frequency lists (see CollationLocaleOf)
    bool diversity = false;           // fill each record's Diversity (MSTTR segment = basis)
    bool sophistication = false;      // fill each record's Sophistication (bands, frequency, density)
    int mattrWindow = 50;             // MATTR window in tokens
    int threads = 0;                  // worker threads; 0 = one per core
    bool keepGoing = false;           // a text that fails gets an error record; the run goes on
};
