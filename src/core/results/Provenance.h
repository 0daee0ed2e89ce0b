// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What produced a set of results: the program, the run and its settings.
struct Provenance {
    std::string version;           // the program's version
    std::time_t started = 0;       // when the run began
    std::string format;            // tsv, csv, jsonl or xlsx
    int basis = 100;               // STTR basis and MSTTR segment
    int mattrWindow = 50;
    std::string codepage;          // the forced legacy code page; empty: chosen by content
    std::vector<std::string> folders;  // the folders whose texts were listed, in the order chosen
    std::optional<std::string> list;   // the file of paths the texts came from ("-": standard input)
    std::optional<std::string> filter; // the regular expression that chose the texts
    bool wordLists = false;
    bool lemmaLists = false;
    bool unicodeLetters = false;   // letters beyond ASCII kept (--unicode-letters)
    std::size_t texts = 0;         // texts analysed, failed ones included
    std::string wordBands;         // the word-band lists and versions; empty: no sophistication measured
    std::string wordFrequency;     // the word-frequency list and version; the same
};

// `when` in local time as ISO 8601 with the offset, "2024-05-01T14:03:09+02:00".
std::string IsoLocalTime(std::time_t when);

// How to cite the program of `version`.
std::string Citation(const std::string& version);

// The provenance as one JSON object on one line, ending "\n".
std::string ProvenanceJson(const Provenance& provenance);

// The provenance as (setting, value) lines for a "Settings" sheet.
std::vector<std::pair<std::string, std::string>> ProvenanceRows(const Provenance& provenance);

// The provenance file that goes beside a table file: "results.csv" gives
// "results.provenance.json" in the same folder.
std::filesystem::path ProvenancePathBeside(const std::filesystem::path& table);
