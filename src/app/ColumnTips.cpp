// SPDX-License-Identifier: MIT
#include "ColumnTips.h"

#include <array>
#include <utility>

namespace {

// The measures of word forms and of lemmas share their meaning; the key's
// prefix says which tokens they count.
constexpr std::array<std::pair<std::string_view, const char*>, 18> kTips = {{
    {"reading_ease", "Flesch Reading Ease: 206.835 - 1.015 * ASL - 84.6 * syllables per word; higher is easier"},
    {"text_difficulty", "Text Difficulty: 100 minus the Reading Ease; higher is harder"},
    {"grade_level", "Flesch-Kincaid Grade Level: 0.39 * ASL + 11.8 * syllables per word - 15.59"},
    {"asl", "ASL: average sentence length, words per sentence"},
    {"awl", "AWL: average word length, characters per word"},
    {"ttr", "TTR: type-token ratio, types divided by tokens"},
    {"sttr", "STTR: standardised TTR, the mean TTR of chunks of the STTR basis in tokens"},
    {"msttr", "MSTTR: mean TTR of the full segments of the STTR basis; the remainder is dropped"},
    {"mattr", "MATTR: moving-average TTR, the mean TTR of every window of the MATTR window in tokens"},
    {"mtld", "MTLD: mean length of the token runs whose TTR stays at 0.72 or above, forward and backward"},
    {"hdd", "HD-D: expected number of types in 42 tokens drawn at random from the text"},
    {"smog", "SMOG: 1.043 * sqrt(polysyllables * 30 / sentences) + 3.1291, a school grade"},
    {"coleman_liau", "Coleman-Liau: 0.0588 * L - 0.296 * S - 15.8; L characters, S sentences per 100 words"},
    {"ari", "ARI (Automated Readability Index): 4.71 * characters / words + 0.5 * words / sentences - 21.43"},
    {"gunning_fog", "Gunning Fog: 0.4 * (words / sentences + 100 * complex words / words)"},
    {"dale_chall", "Dale-Chall: 0.1579 * % unfamiliar words + 0.0496 * ASL, plus 3.6365 above 5 %"},
    {"dale_chall_grade", "Dale-Chall Grade: the school grade band of the Dale-Chall score"},
    {"estimated_grade", "Estimated Grade: the built-in model's school grade from the text's features"},
}};

}  // namespace

// Takes the prefix off the key, looks the rest up in kTips and puts the kind of token behind the
// tip. So "word_ttr" is looked up as "ttr" and gives "TTR: type-token ratio, types divided by
// tokens (of word forms)".
QString ColumnTip(std::string_view key) {
    // Stays empty for a key without a prefix, such as "asl", whose tip is then shown as it stands.
    QString of;
    for (const auto& [prefix, tokens] : {std::pair<std::string_view, const char*>{"word_", "word forms"},
                                         std::pair<std::string_view, const char*>{"lemma_", "lemmas"}}) {
        if (key.starts_with(prefix)) {
            // The view is passed by value, so shortening it leaves the caller's key alone.
            key.remove_prefix(prefix.size());
            of = QStringLiteral(" (of %1)").arg(QLatin1String(tokens));
        }
    }
    for (const auto& [tipKey, tip] : kTips) {
        // The whole key must match, so "dale_chall" does not catch "dale_chall_grade" and the
        // order of the table does not matter. The suffix is joined with + because some tips hold a
        // percent sign of their own, which is plain text here and no place for arg() to fill.
        if (tipKey == key) return QString::fromUtf8(tip) + of;
    }
    // A key that is not in the table gives an empty string, even when it had a prefix.
    return {};
}
