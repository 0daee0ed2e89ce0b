// SPDX-License-Identifier: MIT
// Makes the images of the built-in hash tables when the program is built, so
// that the program uses them in place instead of building them each start:
//   lexivane-tables LEMMA-TABLE SYLLABLE-DICTIONARY LETTER-RULES OUTPUT-FOLDER
// writes lemma-table.bin, syllable-dictionary.bin and letter-rules.bin.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lemma/LemmaTable.h"
#include "readability/LetterRules.h"
#include "readability/SyllableDictionary.h"

namespace {

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s LEMMA-TABLE SYLLABLE-DICTIONARY LETTER-RULES OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[4];
        const std::string lemmas = ReadWhole(argv[1]), syllables = ReadWhole(argv[2]), rules = ReadWhole(argv[3]);
        WriteWhole(out / "lemma-table.bin", lexivane::lemma::LemmaTable(lemmas).Image());
        WriteWhole(out / "syllable-dictionary.bin", SyllableDictionary(syllables).Image());
        WriteWhole(out / "letter-rules.bin", LetterRules(rules).Image());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
