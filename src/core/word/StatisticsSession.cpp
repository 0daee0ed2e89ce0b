// SPDX-License-Identifier: MIT
#include "word/StatisticsSession.h"

namespace {

// Until the readability engine exists, every text is measured as all zeros.
class ZeroStatisticsSession final : public StatisticsSession {
public:
    void Start() override {}
    bool MeasureText(std::string_view, TReadability&) override { return true; }
    void End() override {}
};

}  // namespace

std::unique_ptr<StatisticsSession> MakeStatisticsSession() {
    return std::make_unique<ZeroStatisticsSession>();
}
