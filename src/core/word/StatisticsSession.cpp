// SPDX-License-Identifier: MIT
#include "word/StatisticsSession.h"

#include <stdexcept>

#include "estimate/DifficultyModel.h"

namespace {

class EngineStatisticsSession final : public StatisticsSession {
public:
    explicit EngineStatisticsSession(StatisticReader reader) : reader_(std::move(reader)) {}

    void Start() override {
        if (state_ != State::Created) throw std::logic_error("statistics session started twice");
        engine_ = std::make_unique<ReadabilityEngine>();
        state_ = State::Open;
    }

    bool MeasureText(std::string_view text, TReadability& record) override {
        if (state_ != State::Open) return false;  // never measure through a closed session
        const ReadabilityCounts counts = engine_->Measure(text, facts_);
        record.Detail.counts = counts;
        record.Detail.formulas = ComputeFormulas(counts);
        record.Estimate = DifficultyModel::BuiltIn().Estimate(counts);
        try {
            // Each field is stored as soon as it is read, so a failure keeps the earlier ones.
            record.Sentences = static_cast<float>(reader_(counts, 4));
            record.ASL = reader_(counts, 6);
            record.AWL = reader_(counts, 7);
            if (counts.words > 0 && counts.sentences > 0) {  // else nothing to divide by
                record.ReadingEase = reader_(counts, 9);
                record.GradeLevel = reader_(counts, 10);
            }
        } catch (...) {
            Close();
            return false;
        }
        return true;
    }

    void End() override { Close(); }

private:
    enum class State { Created, Open, Closed };

    // Releases the engine exactly once, however often it is asked.
    void Close() {
        engine_.reset();
        state_ = State::Closed;
    }

    StatisticReader reader_;
    std::unique_ptr<ReadabilityEngine> engine_;
    WordFactsCache facts_;  // what the session's texts taught about word forms
    State state_ = State::Created;
};

}  // namespace

std::unique_ptr<StatisticsSession> MakeStatisticsSession() {
    return MakeStatisticsSession(ReadabilityStatistic);
}

std::unique_ptr<StatisticsSession> MakeStatisticsSession(StatisticReader reader) {
    return std::make_unique<EngineStatisticsSession>(std::move(reader));
}
