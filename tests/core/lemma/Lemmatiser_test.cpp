// SPDX-License-Identifier: MIT
// The lemmatiser's calling contract.
#include "lemma/Lemmatiser.h"

#include <gtest/gtest.h>

#include <string>

TEST(LemmatiserContract, LongInputIsCappedAt67Characters) {
    LoadArrays();
    unsigned char result[kLemmaResultSize];
    std::string word(200, 'x');
    DeInflection(word.c_str(), result);
    EXPECT_LE(result[0], 67);
    FreeArrays();
}
