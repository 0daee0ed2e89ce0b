// SPDX-License-Identifier: MIT
#include "analysis/RunEnvironment.h"

#include <langinfo.h>

#include <clocale>
#include <system_error>

#include "Version.h"
#include "analysis/FrequencyList.h"
#include "analysis/Sophistication.h"
#include "analysis/FrequencyListFiles.h"

namespace fs = std::filesystem;

// Both look-ups report through the error code instead of throwing, so a process without a readable
// /proc still gets its current folder. If that fails too, the result is an empty path, which
// callers must expect.
fs::path ThisProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    fs::path current = fs::current_path(ec);
    return ec ? fs::path() : current;
}

TextDecoding DecodingOfThisProcess(TextDecoding chosen) {
    // nl_langinfo answers for the locale setlocale last put in force; before such a call that is
    // the "C" locale.
    chosen.localeCodepage = nl_langinfo(CODESET);
    return chosen;
}

RunPlace ThisProcessPlace(const fs::path& programFolder, const fs::path& listsDir) {
    RunPlace place;
    place.programFolder = programFolder;
    place.listsDir = listsDir;
    // A null locale argument only asks for the name and changes nothing. The C library may
    // overwrite the returned string at a later setlocale call, so it is kept as a std::string.
    const char* collate = std::setlocale(LC_COLLATE, nullptr);
    place.collateLocale = collate != nullptr ? collate : "C";
    place.codeset = nl_langinfo(CODESET);
    place.timestampFormats = LocaleTimestampFormats();
    place.now = std::time(nullptr);
    return place;
}

void FillRunEnvironment(RunSettings& settings, const RunPlace& place) {
    settings.listsRoot = place.listsDir.empty() ? DefaultListsRoot(place.programFolder) : place.listsDir;
    settings.timestamp = TimestampText(place.timestampFormats, place.now);
    settings.collationLocale = CollationLocaleOf(place.collateLocale.c_str());
    settings.decoding.localeCodepage = place.codeset;
}

// The list names are filled in only when sophistication was measured, so a run without it does not
// cite lists it never used. The MATTR window is copied whatever the diversity setting.
Provenance ProvenanceOfRun(const RunSettings& settings, std::time_t started) {
    Provenance provenance;
    provenance.version = LEXIVANE_VERSION;
    provenance.started = started;
    provenance.basis = settings.basis;
    provenance.mattrWindow = settings.mattrWindow;
    provenance.codepage = settings.decoding.legacyCodepage;
    provenance.wordLists = settings.wordLists;
    provenance.lemmaLists = settings.lemmaLists;
    if (settings.sophistication) {
        provenance.wordBands = kBandListsName;
        provenance.wordFrequency = kFrequencyListName;
    }
    provenance.unicodeLetters = settings.decoding.unicodeLetters;
    return provenance;
}
