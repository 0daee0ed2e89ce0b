// SPDX-License-Identifier: MIT
// The one way a text is read for measuring: a run measures exactly the text
// that the detail view, `stats` and `explain` read from the same path.
#include "analysis/StatisticsText.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunEnvironment.h"
#include "lemma/Lemmatiser.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The built-in statistics, keeping every text the run hands them.
class KeepingSession final : public StatisticsSession {
public:
    explicit KeepingSession(std::vector<std::string>& texts) : texts_(texts) {}
    void Start() override { engine_->Start(); }
    bool MeasureText(std::string_view text, TReadability& record) override {
        texts_.emplace_back(text);
        return engine_->MeasureText(text, record);
    }
    void End() override { engine_->End(); }

private:
    std::vector<std::string>& texts_;
    std::unique_ptr<StatisticsSession> engine_ = MakeStatisticsSession();
};

class StatisticsTextTest : public ::testing::Test {
protected:
    void SetUp() override { LoadArrays(); }
    void TearDown() override { FreeArrays(); }
    testfiles::ScratchDir scratch_{"statistics-text"};
};

TEST_F(StatisticsTextTest, ARunMeasuresTheTextThatTheEntryPointReadsFromTheSamePath) {
    const std::vector<fs::path> paths = {
        // Full-width punctuation folds, other characters beyond ASCII blank,
        // line ends become CR LF, a NUL ends the text.
        testfiles::WriteFile(scratch_ / "mixed.txt",
                             "Caf\xC3\xA9 \xEF\xBC\x88open\xEF\xBC\x89.\rNext\nline\r\n\xE2\x80\x94 end.\0 gone"s),
        testfiles::WriteFile(scratch_ / "utf16.TXT", "\xFF\xFE" "A\0 \0\x1C\x20q\0\x1D\x20.\0"s),
        testfiles::WriteFile(scratch_ / "legacy.txt", "na\xEFve \x93quoted\x94 words, \xA3\xA8gbk\xA3\xA9.\n"),
        testfiles::WriteFile(scratch_ / "note.rtf", "{\\rtf1\\ansi Caf\\'e9 is open.\\par Next {\\b line}.}"),
        fs::path(LEXIVANE_TEST_DATA) / "documents" / "features.docx",
        fs::path(LEXIVANE_TEST_DATA) / "documents" / "features.doc",
    };
    for (const char* forced : {"", "windows-1252"}) {
        SCOPED_TRACE(std::string("forced code page: ") + forced);
        RunSettings settings;
        RunPlace place = ThisProcessPlace(scratch_.path());
        place.codeset = "ISO-8859-7";  // a single-byte locale code page takes part in choosing
        FillRunEnvironment(settings, place);
        settings.decoding.legacyCodepage = forced;
        settings.threads = 1;
        std::vector<TextEntry> entries;
        for (const fs::path& path : paths) entries.push_back({path.string(), true});
        std::vector<std::string> measured;
        RunCallbacks callbacks;
        callbacks.makeStatisticsSession = [&] { return std::make_unique<KeepingSession>(measured); };

        const RunOutcome outcome = RunAnalysis(entries, settings, callbacks);
        ASSERT_FALSE(outcome.error) << *outcome.error;
        ASSERT_EQ(measured.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(paths[i].string());
            // What the detail view reads with the run's decoding.
            const StatisticsText read = ReadStatisticsText(outcome.results[i].Path, settings.decoding);
            EXPECT_FALSE(read.text.empty());
            EXPECT_EQ(read.text, measured[i]);
            EXPECT_EQ(read.blankedCharacters, outcome.results[i].Detail.blankedCharacters);
        }
    }
}

TEST_F(StatisticsTextTest, TheTextIsNormalisedAndItsBlankedCharactersCounted) {
    const fs::path path = testfiles::WriteFile(scratch_ / "t.txt", "Caf\xC3\xA9 \xEF\xBC\x88x\xEF\xBC\x89 \xE4\xB8\xAD\xE6\x96\x87\r");
    const StatisticsText read = ReadStatisticsText(path, TextDecoding{});
    EXPECT_EQ(read.text, "Caf   ( x )    \r\n");  // full-width brackets fold to " ( " and " ) "
    EXPECT_EQ(read.blankedCharacters, 3);
}

TEST_F(StatisticsTextTest, AFileThatCannotBeReadIsNamed) {
    for (const fs::path& path : {scratch_ / "missing.txt", scratch_ / "missing.docx"}) {
        try {
            ReadStatisticsText(path, TextDecoding{});
            ADD_FAILURE() << "no failure for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
