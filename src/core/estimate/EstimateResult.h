// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

// One feature of a text's difficulty estimate: its value and how many grades
// it adds to (or, when negative, takes from) the grade of an average fitting
// text. Both are empty where the feature is undefined for the text.
struct EstimateTerm {
    std::optional<double> value;
    std::optional<double> grades;
};

// A text's difficulty estimate: the constant plus the terms' grades is the
// grade. The terms follow the model's features in order. The grade is empty
// where any feature is undefined; each warning says why the estimate is
// empty or less reliable than usual.
struct DifficultyEstimate {
    std::optional<double> grade;
    double constant = 0;
    std::vector<EstimateTerm> terms;
    std::vector<std::string> warnings;
};
