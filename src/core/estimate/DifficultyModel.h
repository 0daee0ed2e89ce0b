// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/EstimateResult.h"
#include "readability/ReadabilityCounts.h"

// A feature the difficulty model may use: the key of the model file and of
// the research formats, a caption, and its value for a text (empty where it
// is undefined). A feature that needs more than the one pass's counts widens
// the value's argument.
struct EstimateFeature {
    const char* key;
    const char* caption;
    std::optional<double> (*value)(const ReadabilityCounts&);
};

// Every feature a model may name, in a fixed order (the fitting script's
// candidates).
const std::vector<EstimateFeature>& EstimateFeatures();
// The feature of that key; null when there is none.
const EstimateFeature* FindEstimateFeature(std::string_view key);

// A linear difficulty model, read from the plain text of a model file:
//   grade = gradeMean + gradeScale * sum(weight * (value - mean) / scale)
// The weights order texts by difficulty; gradeMean and gradeScale place that
// order on the grade scale. Each term's grades are gradeScale * weight *
// (value - mean) / scale, and gradeMean is the estimate's constant.
class DifficultyModel {
public:
    struct Term {
        const EstimateFeature* feature;
        double mean;
        double scale;
        double weight;
    };

    // Reads a model file's text; throws std::runtime_error naming the line
    // that is not understood, an unknown feature, a scale that is not
    // positive, or a missing field.
    explicit DifficultyModel(std::string_view text);

    // The model built into the program (data/estimate/difficulty-model.txt).
    static const DifficultyModel& BuiltIn();

    DifficultyEstimate Estimate(const ReadabilityCounts& counts) const;

    const std::vector<Term>& Terms() const { return terms_; }
    double GradeMean() const { return gradeMean_; }
    double GradeScale() const { return gradeScale_; }
    // A value the model file records about itself (corpus, date, figures); empty when absent.
    std::string Info(std::string_view key) const;

private:
    std::vector<Term> terms_;
    double gradeMean_ = 0;
    double gradeScale_ = 0;
    std::vector<std::pair<std::string, std::string>> info_;
};
