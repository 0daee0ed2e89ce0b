// SPDX-License-Identifier: MIT
// The run's environment, filled alike for every front end: the lists' root,
// the timestamp, the collation, the locale's code page and the provenance.
#include "analysis/RunEnvironment.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "TestFiles.h"
#include "Version.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope; the old value comes back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied into a string before setenv, which may invalidate the pointer from getenv. An
        // empty optional means the variable was unset, so the destructor removes it instead of
        // leaving an empty value.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
        ::tzset();
    }
    // tzset runs after the old value is back, so that the C library drops the time zone it took
    // from the scoped TZ.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
        ::tzset();
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class RunEnvironmentTest : public ::testing::Test {
protected:
    // A complete place with fixed values, from which each test changes just the fields it is
    // about. The formats are the date's, then the time's.
    RunPlace Place() const {
        RunPlace place;
        place.programFolder = scratch_.path();
        place.collateLocale = "da_DK.UTF-8";
        place.codeset = "ISO-8859-7";
        place.timestampFormats = {"%Y-%m-%d", "%H:%M:%S"};
        place.now = 1714572189;  // 2024-05-01 14:03:09 UTC
        return place;
    }
    static RunSettings Filled(const RunPlace& place) {
        RunSettings settings;
        FillRunEnvironment(settings, place);
        return settings;
    }
    testfiles::ScratchDir scratch_{"environment"};
    // Built before the test body runs, so local times come out in UTC and the expected timestamps
    // hold on a machine in another zone.
    ScopedEnv utc_{"TZ", "UTC"};
};

// The user's choices are set before the fill, which must leave them alone: the locale's code page
// goes in its own field beside the legacy one. The colons of the time become dots in the
// timestamp, and the collation drops ".UTF-8".
TEST_F(RunEnvironmentTest, FillsWhatTheRunTakesFromThePlaceAndKeepsTheUsersChoices) {
    RunSettings settings;
    settings.basis = 300;
    settings.wordLists = true;
    settings.decoding.legacyCodepage = "windows-1252";
    FillRunEnvironment(settings, Place());
    EXPECT_EQ(settings.listsRoot, scratch_.path());  // the program's folder can be written
    EXPECT_EQ(settings.timestamp, "2024-05-01 14.03.09");
    EXPECT_EQ(settings.collationLocale, "da_DK");
    EXPECT_EQ(settings.decoding.localeCodepage, "ISO-8859-7");
    EXPECT_EQ(settings.decoding.legacyCodepage, "windows-1252");
    EXPECT_EQ(settings.basis, 300);
    EXPECT_TRUE(settings.wordLists);
}

TEST_F(RunEnvironmentTest, TheListsGoWhereAskedElseBesideTheProgramElseToTheUsersDataFolder) {
    const fs::path unwritable = scratch_ / "no such folder";  // not writable, even by root
    // Points the user's data folder into the scratch directory, so the last case neither depends
    // on nor touches the real one.
    const ScopedEnv data("XDG_DATA_HOME", (scratch_ / "data").string());
    // An empty listsDir means that no folder was asked for. An asked folder wins whether or not
    // the program's folder can be written, and only without one does that matter.
    const struct {
        fs::path programFolder, listsDir, expected;
    } cases[] = {
        {scratch_.path(), scratch_ / "asked", scratch_ / "asked"},
        {unwritable, scratch_ / "asked", scratch_ / "asked"},
        {scratch_.path(), {}, scratch_.path()},
        {unwritable, {}, scratch_ / "data" / "lexivane"},
    };
    for (const auto& c : cases) {
        RunPlace place = Place();
        place.programFolder = c.programFolder;
        place.listsDir = c.listsDir;
        EXPECT_EQ(Filled(place).listsRoot, c.expected) << c.programFolder << " " << c.listsDir;
    }
}

TEST_F(RunEnvironmentTest, TheTimestampAndCollationFollowThePlacesLocale) {
    // The two times lie 50589 seconds apart, which is 14 hours, 3 minutes and 9 seconds. "C" and
    // "POSIX" name the same locale and so share one collation; other names just lose their
    // codeset.
    const struct {
        const char* collate;
        std::time_t now;
        const char* collation;
        const char* timestamp;
    } cases[] = {
        {"C", 1714521600, "en_US_POSIX", "2024-05-01"},  // midnight: the date alone
        {"POSIX", 1714572189, "en_US_POSIX", "2024-05-01 14.03.09"},
        {"de_DE.UTF-8", 1714572189, "de_DE", "2024-05-01 14.03.09"},
    };
    for (const auto& c : cases) {
        RunPlace place = Place();
        place.collateLocale = c.collate;
        place.now = c.now;
        const RunSettings settings = Filled(place);
        EXPECT_EQ(settings.collationLocale, c.collation) << c.collate;
        EXPECT_EQ(settings.timestamp, c.timestamp) << c.collate;
    }
}

TEST_F(RunEnvironmentTest, ThisProcessPlaceReadsTheProcesssLocaleAndClock) {
    // The expected codeset and date format below are those glibc reports for the "C" locale, so it
    // is set explicitly instead of relying on the environment.
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    // Clock readings before and after the call bracket place.now, so the check holds even if a
    // second passes in between.
    const std::time_t before = std::time(nullptr);
    const RunPlace place = ThisProcessPlace("/program", "/lists");
    EXPECT_EQ(place.programFolder, "/program");
    EXPECT_EQ(place.listsDir, "/lists");
    EXPECT_EQ(place.collateLocale, "C");
    EXPECT_EQ(place.codeset, "ANSI_X3.4-1968");
    EXPECT_EQ(place.timestampFormats.date, "%m/%d/%y");
    EXPECT_GE(place.now, before);
    EXPECT_LE(place.now, std::time(nullptr));
    EXPECT_EQ(DecodingOfThisProcess(TextDecoding{"windows-1252", ""}).localeCodepage, "ANSI_X3.4-1968");
    EXPECT_EQ(DecodingOfThisProcess(TextDecoding{"windows-1252", ""}).legacyCodepage, "windows-1252");
    // The folder is that of the running executable, so this test's binary must keep the name
    // RunEnvironment_test.
    EXPECT_TRUE(fs::exists(ThisProgramFolder() / "RunEnvironment_test")) << ThisProgramFolder();
}

// The start time is passed in, not read from the clock, so it can be compared exactly. No text has
// been run, hence the count of 0.
TEST_F(RunEnvironmentTest, TheProvenanceRecordsTheProgramAndTheSettings) {
    RunSettings settings;
    settings.basis = 200;
    settings.mattrWindow = 70;
    settings.lemmaLists = true;
    settings.decoding.legacyCodepage = "koi8-r";
    const Provenance provenance = ProvenanceOfRun(settings, 1714572189);
    EXPECT_EQ(provenance.version, LEXIVANE_VERSION);
    EXPECT_EQ(provenance.started, 1714572189);
    EXPECT_EQ(provenance.basis, 200);
    EXPECT_EQ(provenance.mattrWindow, 70);
    EXPECT_EQ(provenance.codepage, "koi8-r");
    EXPECT_FALSE(provenance.wordLists);
    EXPECT_TRUE(provenance.lemmaLists);
    EXPECT_FALSE(provenance.unicodeLetters);
    EXPECT_TRUE(provenance.format.empty());  // the front end's to say
    EXPECT_EQ(provenance.texts, 0u);

    // Checked in both states, since a field that was never copied would also read false above.
    settings.decoding.unicodeLetters = true;
    EXPECT_TRUE(ProvenanceOfRun(settings, 1714572189).unicodeLetters);
}

}  // namespace
