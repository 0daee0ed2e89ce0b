// SPDX-License-Identifier: MIT
// The analysis run: which entries make records, what fills them, how
// failures, stops and failed statistics end or shape the run.
#include "analysis/AnalysisRun.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "analysis/Tokens.h"
#include "lemma/Lemmatiser.h"
#include "results/JsonLines.h"
#include "results/ResultTable.h"

namespace fs = std::filesystem;

namespace {

// Statistics that store fixed figures, failing on texts that hold "FAIL".
class FakeStatistics final : public StatisticsSession {
public:
    explicit FakeStatistics(int& sessions) { ++sessions; }
    void Start() override {}
    bool MeasureText(std::string_view text, TReadability& record) override {
        record.Sentences = 3;
        record.ASL = 4.5;
        if (text.find("FAIL") != std::string_view::npos) return false;
        record.AWL = 4.25;
        record.ReadingEase = 70.5;
        record.GradeLevel = 6.5;
        return true;
    }
    void End() override { EXPECT_FALSE(ended_) << "ended twice"; ended_ = true; }

private:
    bool ended_ = false;
};

class AnalysisRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadArrays();
        settings_.listsRoot = dir_;
        settings_.timestamp = "run";
        settings_.threads = 1;  // the session counts below are those of one worker
        callbacks_.makeStatisticsSession = [this] { return std::make_unique<FakeStatistics>(sessions_); };
    }
    void TearDown() override { FreeArrays(); }
    std::string Text(const std::string& name, const std::string& content) {
        return testfiles::WriteFile(dir_ / name, content).string();
    }
    testfiles::ScratchDir scratch_{"run"};
    const fs::path& dir_ = scratch_.path();
    RunSettings settings_;
    RunCallbacks callbacks_;
    int sessions_ = 0;
};

TEST_F(AnalysisRunTest, CheckedEntriesMakeRecordsInListOrder) {
    const std::vector<TextEntry> entries = {
        {Text("b.txt", "The the THE cat."), true},
        {Text("skip.txt", "x"), false},
        {Text("other/b.txt", ""), true},
    };
    int pending = 0;
    std::vector<int> positions;
    callbacks_.processPendingEvents = [&] { ++pending; };
    callbacks_.progress = [&](int position, const std::string&) { positions.push_back(position); };
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    EXPECT_EQ(pending, 3);
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
    ASSERT_EQ(outcome.results.size(), 2u);
    const TReadability& first = outcome.results[0];
    EXPECT_EQ(first.FileName, "b.txt");
    EXPECT_EQ(first.Tokens, 4);
    EXPECT_EQ(first.WordTypes, 2);
    EXPECT_DOUBLE_EQ(first.WordTTR, 0.5);
    EXPECT_DOUBLE_EQ(first.WordSTTR, 0.5);
    EXPECT_EQ(first.ReadingEase, 70.5);
    EXPECT_EQ(first.Sentences, 3.0f);
    // An empty text has no tokens: its ratios are 0 and the run goes on.
    const TReadability& empty = outcome.results[1];
    EXPECT_EQ(empty.FileName, "b.txt");
    EXPECT_EQ(empty.Tokens, 0);
    EXPECT_EQ(empty.WordTTR, 0.0);
    EXPECT_EQ(empty.LemmaWordRatio, 0.0);
    EXPECT_EQ(empty.WordSTTR, 0.0);
    EXPECT_EQ(sessions_, 1);
}

TEST_F(AnalysisRunTest, AFailureEndsTheRunNamingTheFileAndKeepsEarlierRecords) {
    const std::string missing = (dir_ / "missing.txt").string();
    const std::vector<TextEntry> entries = {
        {Text("a.txt", "one two"), true}, {missing, true}, {Text("c.txt", "three"), true}};
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find(missing), std::string::npos) << *outcome.error;
    // The failing text gets no record; the text after it is not measured.
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].Tokens, 2);
    EXPECT_EQ(outcome.measuredBeforeError, 1u);
    EXPECT_EQ(outcome.failedTexts, 0u);
}

TEST_F(AnalysisRunTest, KeepGoingGivesAFailingTextAnErrorRecordAndMeasuresTheRest) {
    const std::string missing = (dir_ / "missing.txt").string();
    const std::vector<TextEntry> entries = {
        {Text("a.txt", "one two"), true}, {missing, true}, {Text("c.txt", "three"), true}};
    settings_.keepGoing = true;
    settings_.wordLists = true;
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    EXPECT_EQ(outcome.failedTexts, 1u);
    ASSERT_EQ(outcome.results.size(), 3u);
    const TReadability& failed = outcome.results[1];
    EXPECT_EQ(failed.Path, missing);
    EXPECT_EQ(failed.FileName, "missing.txt");
    EXPECT_NE(failed.Error.find(missing), std::string::npos) << failed.Error;
    EXPECT_EQ(failed.Tokens, 0);
    EXPECT_TRUE(outcome.results[0].Error.empty());
    EXPECT_EQ(outcome.results[2].Tokens, 1);
    // Only measured texts have lists.
    const fs::path folder = dir_ / "Frequency Lists" / "run";
    EXPECT_TRUE(fs::exists(folder / "Word-Freq[1]_c.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(AnalysisRunTest, AStopRequestEndsTheRunBeforeTheNextEntry) {
    const std::vector<TextEntry> entries = {{Text("a.txt", "one"), true}, {Text("b.txt", "two"), true}};
    int asked = 0;
    callbacks_.stopRequested = [&] { return ++asked == 2; };
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.results.size(), 1u);
}

TEST_F(AnalysisRunTest, FailedStatisticsKeepTheDocNameAndTheNextTextGetsAFreshSession) {
    settings_.wordLists = true;
    const std::vector<TextEntry> entries = {{Text("bad.doc.txt", "FAIL here"), true},
                                            {Text("good.doc.txt", "fine here"), true}};
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    EXPECT_EQ(sessions_, 2);
    EXPECT_EQ(outcome.results[0].ASL, 4.5);
    EXPECT_EQ(outcome.results[0].AWL, 0.0);
    EXPECT_EQ(outcome.results[0].FileName, "bad.doc.txt");
    const fs::path folder = dir_ / "Frequency Lists" / "run";
    EXPECT_TRUE(fs::exists(folder / "Word-Freq[2]_bad.doc.txt"));
    EXPECT_TRUE(fs::exists(folder / "Word-Freq[2]_good.txt"));
    EXPECT_TRUE(outcome.listsWritten);
}

TEST_F(AnalysisRunTest, DiversityIsMeasuredOnlyWhenAskedWithTheRunsWindowAndBasis) {
    const std::vector<TextEntry> entries = {{Text("cats.txt", "The cats the CAT."), true}};
    settings_.mattrWindow = 3;
    settings_.basis = 2;
    const RunOutcome plain = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_EQ(plain.results.size(), 1u);
    EXPECT_FALSE(plain.results[0].Diversity);

    settings_.diversity = true;
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_EQ(outcome.results.size(), 1u);
    ASSERT_TRUE(outcome.results[0].Diversity);
    const TDiversity& d = *outcome.results[0].Diversity;
    // Word forms "the cats the cat", lemmas "the cat the cat".
    EXPECT_EQ(d.WordMSTTR, 1.0);
    EXPECT_EQ(d.WordMATTR, 5.0 / 6);
    EXPECT_NEAR(d.WordMTLD.value_or(0), (4.0 + 4.0 * 0.28 / 0.25) / 2, 1e-12);
    EXPECT_EQ(d.LemmaMATTR, 2.0 / 3);
    EXPECT_EQ(d.LemmaMTLD, 4.0);
    EXPECT_FALSE(d.WordHDD);
    EXPECT_EQ(d.Warnings, (std::vector<std::string>{"MTLD is unreliable under 100 tokens",
                                                    "42 tokens or more needed for HD-D"}));
    // Everything the run filled before is as it was.
    EXPECT_EQ(outcome.results[0].WordSTTR, plain.results[0].WordSTTR);
}

TEST_F(AnalysisRunTest, RecordsTheCountsAndFormulasOfTheBuiltInStatistics) {
    callbacks_.makeStatisticsSession = nullptr;
    // Two characters of the text become blanks: the e-acute and the Greek alpha.
    const std::vector<TextEntry> entries = {
        {Text("a.txt", "Caf\xC3\xA9 owners visited Canberra. We were decorating \xCE\xB1 house!"), true},
        {Text("empty.txt", ""), true}};
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    ASSERT_EQ(outcome.results.size(), 2u);
    const ReadabilityDetail& detail = outcome.results[0].Detail;
    EXPECT_EQ(detail.blankedCharacters, 2);
    EXPECT_EQ(detail.counts.words, 8);  // "Caf" is a word of its own; the alpha is none
    EXPECT_EQ(detail.counts.sentences, 2);
    EXPECT_EQ(detail.counts.paragraphs, 1);
    EXPECT_EQ(detail.counts.polysyllables, 3);   // visited, Canberra, decorating
    EXPECT_EQ(detail.counts.complexWords, 1);    // decorating
    EXPECT_EQ(detail.counts.unfamiliarWords, 2); // Caf, decorating
    EXPECT_EQ(detail.counts.sentences, static_cast<std::int64_t>(outcome.results[0].Sentences));
    ASSERT_TRUE(detail.formulas.gunningFog);
    EXPECT_DOUBLE_EQ(*detail.formulas.gunningFog, 0.4 * (8.0 / 2 + 100.0 / 8));
    EXPECT_EQ(detail.formulas.warnings, kShortText | kFewSmogSentences);
    // A text without words has no formula values, never zeros.
    const ReadabilityDetail& empty = outcome.results[1].Detail;
    EXPECT_EQ(empty.counts.words, 0);
    EXPECT_FALSE(empty.formulas.smog);
    EXPECT_FALSE(empty.formulas.daleChall);
    EXPECT_EQ(empty.formulas.daleChallGrade, "");
}

// Measuring a token takes several times its length at once: a run of more
// than 1 MiB without a blank is refused by name, one of 1 MiB is measured.
TEST_F(AnalysisRunTest, ARunOfMoreThanAMebibyteWithoutABlankIsRefusedByName) {
    settings_.wordLists = true;
    settings_.keepGoing = true;
    const std::string longer = Text("longer.txt", "start " + std::string(kLongestToken + 1, 'b') + "\n");
    const std::vector<TextEntry> entries = {{Text("long.txt", std::string(kLongestToken, 'a') + " end"), true},
                                            {longer, true}};
    const RunOutcome outcome = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_EQ(outcome.results.size(), 2u);
    EXPECT_EQ(outcome.results[0].Error, "");
    EXPECT_EQ(outcome.results[0].Tokens, 2);
    EXPECT_EQ(outcome.results[1].Error, "\"" + longer + "\": it holds 1048577 bytes without a blank; "
                                        "the longest run measured is 1048576 bytes (1 MiB)");
}

// A text held in memory is measured as a .txt file holding its bytes would
// be (line breaks, a byte-order mark, a NUL, bytes that are not UTF-8), and
// is named by its whole id, on one thread or several.
TEST_F(AnalysisRunTest, ATextHeldInMemoryGivesTheRecordOfTheSameBytesInAFile) {
    using namespace std::string_literals;
    callbacks_.makeStatisticsSession = nullptr;
    const std::vector<std::string> texts = {
        "One sentence here.\nAnother one, longer than the first!\r\nA third?\rEnd",
        "\xEF\xBB\xBFMarked text. Caf\xC3\xA9 and \xCE\xB1.\n\n\nNew paragraph.",
        "Before the NUL.\0 After it nothing counts. Words words words."s,
        "Caf\xE9 na\xEFve r\xE9sum\xE9 in Windows-1252.",
        "",
    };
    std::vector<TextEntry> files, held;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        files.push_back({Text("t" + std::to_string(i) + ".txt", texts[i]), true});
        held.push_back({"id/" + std::to_string(i), true, std::make_shared<const std::string>(texts[i])});
    }
    held.push_back({"too long", true, std::make_shared<const std::string>(std::string(kLongestToken + 1, 'x'))});
    settings_.keepGoing = true;
    const RunOutcome expected = RunAnalysis(files, settings_, callbacks_);
    for (const int threads : {1, 2}) {
        settings_.threads = threads;
        const RunOutcome outcome = RunAnalysis(held, settings_, callbacks_);
        ASSERT_EQ(outcome.results.size(), texts.size() + 1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TReadability got = outcome.results[i];
            SCOPED_TRACE(got.Path);
            EXPECT_EQ(got.FileName, "id/" + std::to_string(i));
            EXPECT_EQ(got.Path, got.FileName);
            // Every value of the record, as the jsonl output writes it.
            got.FileName = expected.results[i].FileName;
            got.Path = expected.results[i].Path;
            EXPECT_EQ(JsonLinesContent(ResultTable({got}, kAllColumnGroups, true)),
                      JsonLinesContent(ResultTable({expected.results[i]}, kAllColumnGroups, true)));
        }
        EXPECT_EQ(outcome.results.back().FileName, "too long");
        EXPECT_EQ(outcome.results.back().Error.rfind("\"too long\": it holds", 0), 0u) << outcome.results.back().Error;
    }
    EXPECT_EQ(expected.results[2].Tokens, 3);  // "Before the NUL."
    EXPECT_EQ(expected.results[3].Detail.blankedCharacters, 4);  // decoded as Windows-1252
}

// The lists are made durable at the end of every run; when that fails too,
// the failure that ended the run is still the one reported, and a failure to
// make the lists durable alone is a write failure of their folder.
TEST_F(AnalysisRunTest, TheFirstFailureWinsOverOneOfMakingTheListsDurable) {
    settings_.wordLists = true;
    const fs::path folder = dir_ / "Frequency Lists" / "run";
    const std::vector<TextEntry> entries = {{Text("a.txt", "one two"), true}, {Text("b.txt", "three"), false}};
    int events = 0;
    // After the first text's list is written, its folder goes (so that the
    // sync cannot open it) and, for the first run, the run fails.
    callbacks_.processPendingEvents = [&] {
        if (++events == 2) {
            fs::remove_all(folder);
            throw std::runtime_error("the first failure");
        }
    };
    const RunOutcome failed = RunAnalysis(entries, settings_, callbacks_);
    EXPECT_EQ(failed.error, "the first failure");

    events = 0;
    callbacks_.processPendingEvents = [&] {
        if (++events == 2) fs::remove_all(folder);
    };
    const RunOutcome unsynced = RunAnalysis(entries, settings_, callbacks_);
    ASSERT_TRUE(unsynced.error);
    EXPECT_EQ(*unsynced.error, "Cannot write the lists of folder \"" + folder.string() +
                                   "\" to disk: No such file or directory");
    EXPECT_EQ(unsynced.results.size(), 1u);
}

TEST(FileNamePart, KeepsWhatFollowsTheLastSlash) {
    EXPECT_EQ(FileNamePart("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(FileNamePart("c.txt"), "c.txt");
}

}  // namespace
