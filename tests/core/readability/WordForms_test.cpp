// SPDX-License-Identifier: MIT
// Gunning's complex words: syllables, hyphens and the endings -es, -ed, -ing.
#include "readability/WordForms.h"

#include <gtest/gtest.h>

namespace {

// Checks a complex-word rule that is handed both the word and its syllable count, so the table
// supplies the counts and the rule is tested apart from any syllable counter. A second test pins
// the capital check for letters, a digit and empty text.
struct ComplexCase {
    const char* word;
    int syllables;
    bool complex;
    const char* why;
};

TEST(WordForms, TellsComplexWordsByGunningsRules) {
    const ComplexCase cases[] = {
        {"beautiful", 3, true, "three syllables"},
        {"elephant", 3, true, "three syllables"},
        {"happy", 2, false, "two syllables"},
        {"twenty-seven", 4, false, "hyphenated compound"},
        {"created", 3, false, "-ed is its third syllable"},
        {"decorating", 4, true, "three syllables before -ing"},
        {"accepting", 3, false, "-ing is its third syllable"},
        {"requested", 3, false, "-ed after t"},
        {"delivered", 3, true, "-ed after r is no syllable"},
        {"conduces", 3, false, "-es after c"},
        {"potatoes", 3, true, "-es after o is no syllable"},
        {"CREATED", 3, false, "capitals read as lower case"},
        {"everything", 3, true, "-ing of thing is no verb ending"},
        {"anything", 3, true, "-ing of thing is no verb ending"},
        {"Everything", 3, true, "-ing of thing is no verb ending"},
    };
    // "created" has 3 syllables, one of them its -ed, so 2 are left and it is not complex;
    // "delivered" also has 3, but its -ed adds none, so all 3 count.
    for (const ComplexCase& c : cases) {
        EXPECT_EQ(IsComplexForm(c.word, c.syllables), c.complex) << c.word << " (" << c.why << ")";
    }
}

TEST(WordForms, SeesCapitals) {
    EXPECT_TRUE(StartsWithCapital("London"));
    EXPECT_FALSE(StartsWithCapital("london"));
    EXPECT_FALSE(StartsWithCapital("1863"));
    EXPECT_FALSE(StartsWithCapital(""));
}

}  // namespace
