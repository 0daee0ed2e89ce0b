// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

// A compiled filter expression: PCRE2, dot matches all, case-sensitive,
// greedy, not multi-line; a match anywhere in the path counts.
class TextFilter {
public:
    // Compiles `expression`; throws std::runtime_error carrying the engine's
    // message and the offset of the fault when it is malformed.
    explicit TextFilter(const std::string& expression);
    ~TextFilter();
    TextFilter(const TextFilter&) = delete;
    TextFilter& operator=(const TextFilter&) = delete;

    // True when the expression matches somewhere in `path`; safe to call
    // from several threads at once. Throws
    // std::runtime_error with the engine's message, naming the path, when
    // matching fails for any reason other than "no match" (a limit reached).
    bool Matches(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
