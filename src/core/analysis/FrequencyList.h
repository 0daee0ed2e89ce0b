// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Orders texts by the collation of a locale with letter case ignored; equal
// texts under the collation are ordered by their lower-cased bytes, so equal
// keys always stand together. Keeps the collation keys it made for later
// calls, up to a bound, so one collation serves one thread at a time.
class CaseInsensitiveCollation {
public:
    // `locale` is an ICU locale name ("" = the process's default locale).
    explicit CaseInsensitiveCollation(const std::string& locale = "");
    ~CaseInsensitiveCollation();
    CaseInsensitiveCollation(const CaseInsensitiveCollation&) = delete;
    CaseInsensitiveCollation& operator=(const CaseInsensitiveCollation&) = delete;

    // The collation key of a lower-cased, trimmed text: ICU's sort key,
    // which ends with its only zero byte, so that plain byte order is the
    // collation's order; with its first sixteen bytes as two numbers of the
    // same order, which decide most comparisons without a look at the bytes.
    struct Key {
        std::string_view bytes;
        std::uint64_t first = 0, second = 0;
    };
    // The key of `lower`. Its bytes are valid as long as the collation when
    // the key is kept for later calls; otherwise they view `scratch`.
    Key KeyOfLower(std::string_view lower, std::string& scratch) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The ICU locale whose collation stands for a C library locale name, as
// setlocale(LC_COLLATE, nullptr) gives it: "da_DK.UTF-8" gives "da_DK"; "C",
// "POSIX" and their UTF-8 forms give "en_US_POSIX", ICU's form of the C
// locale's order; null counts as "C".
std::string CollationLocaleOf(const char* posixLocale);

// One type of a frequency list: the spelling its line shows and its count.
struct FrequencyTally {
    std::string_view spelling;
    std::size_t count = 0;
};

// The frequency lines (spelling TAB count) of `types`, one per type, sorted
// by the collation. Each sort key is made once per type.
std::vector<std::string> BuildFrequencyList(const std::vector<FrequencyTally>& types,
                                            const CaseInsensitiveCollation& collation);

// The same lines as the content of a list file: each ending CR LF, in
// UTF-8 (the byte 0x80 of a token is U+0080). Sets `lineCount`.
std::string RenderFrequencyList(const std::vector<FrequencyTally>& types, const CaseInsensitiveCollation& collation,
                                std::size_t& lineCount);

// Appends one line of a list file: `line`, its byte 0x80 as UTF-8, CR LF.
void AppendListFileLine(std::string& content, std::string_view line);

// Counts `count` tokens spelt `token` into `type`, whose line then shows the
// spelling with the greatest bytes (the last in collation order).
void TallyToken(FrequencyTally& type, std::string_view token, std::size_t count);

// The frequency lines (word TAB count) of `tokens`: one line per type, types
// being tokens equal when A-Z are taken as a-z. Each line carries the type's
// spelling that comes last in collation order, and the lines are sorted by
// the collation. The token list is not changed.
std::vector<std::string> BuildFrequencyList(const std::vector<std::string_view>& tokens,
                                            const CaseInsensitiveCollation& collation);
