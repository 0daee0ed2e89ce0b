// SPDX-License-Identifier: MIT
// The options of each lexivane-cli command, as the shared parser takes them.
// An option is one line here plus a field of the command's options struct.
#include "Commands.h"

namespace {

// Declares to the shared parser which options and operands each command takes, and which field of
// its options struct receives each value. Flags, integers and choices are bound to those fields by
// reference, so the struct must stay alive and in place until parsing is over. The defaults are
// the values the fields hold beforehand, so a default named in a help text must be changed
// together with its field. The order of the calls is the order of the options in the help. A check
// such as the one for code pages returns a message to refuse a value, or nullopt to accept it.
std::optional<std::string> CheckCodepage(const std::string& name) {
    if (IsKnownCodepage(name)) return std::nullopt;
    return "unknown code page '" + name + "'";
}

// Shared by the commands that decode texts. A line break in a help text carries no padding,
// because the parser indents the continuation lines itself; the text also ends without a line
// break, which the parser adds.
constexpr const char* kCodepageHelp = "code page of texts that are neither UTF-8 nor marked (default: GBK\n"
    "or Windows-1252, whichever the bytes fit)";

constexpr const char* kUnicodeLettersHelp = "keep letters beyond ASCII (NFKC; \"café\" one word with its accent)\n"
    "instead of making each such character a blank";

}  // namespace

// The operands may be missing when --files-from is given; the other commands that take paths have
// no such exception.
void DeclareOptions(OptionParser& parser, AnalyzeOptions& options) {
    // Unlike an option's help, the description is printed as it stands, so it needs its own line
    // breaks, the last one included.
    parser.Describe("PATH...",
                    "Analyses each text file, and each text of each folder (names containing \".txt\" or\n"
                    "\".doc\"), and writes one row per text, in file-name order. A PATH of - reads one\n"
                    "text from standard input.\n");
    // A reference, not a copy: the parser must write into the settings that RunAnalyze() receives
    // inside options.
    RunSettings& settings = options.settings;
    // The three numbers are lowest, highest and step, counted from the lowest: 300 passes, while
    // 150 is refused because 150 - 100 leaves a remainder of 50.
    parser.Integer("--basis", "N", "STTR basis: 100, 200, ... 4000 (default 100)", settings.basis, {100, 4000, 100});
    parser.Flag("--word-lists", "write a word frequency list per text", settings.wordLists);
    parser.Flag("--lemma-lists", "write a lemma frequency list per text", settings.lemmaLists);
    parser.Value("--lists-dir", "DIR",
                 "lists go to DIR/Frequency Lists/<date time>/ (default: beside the\n"
                 "program, or ~/.local/share/lexivane when that is not writable)",
                 settings.listsRoot);
    parser.Value("--filter", "REGEX", "keep the paths that the regular expression matches (PCRE2)", options.filter);
    // CheckCodepage() runs before the value is stored, so an unknown name ends the parsing and
    // leaves the field as it was.
    parser.Value("--codepage", "NAME", kCodepageHelp, settings.decoding.legacyCodepage, CheckCodepage);
    parser.Flag("--diversity", "tsv: add MSTTR, MATTR, MTLD and HD-D of word forms and lemmas", settings.diversity);
    parser.Flag("--sophistication", "tsv: add the word bands, frequency and lexical density", settings.sophistication);
    parser.Integer("--mattr-window", "N", "MATTR window in tokens (default 50)", settings.mattrWindow, {1, 1000000});
    parser.Flag("--counts", "tsv: add the counts behind the scores", options.counts);
    parser.Flag("--formulas", "tsv: add SMOG, Coleman-Liau, ARI, Gunning Fog and Dale-Chall", options.formulas);
    // The list here is what guards the field: a format added to it also needs a writer, and its
    // name in the help text above it.
    parser.Choice("--format", "FORMAT",
                  "tsv (the table, default), csv, jsonl or xlsx (needs -o); csv, jsonl\n"
                  "and xlsx hold every column, unrounded",
                  options.format, {"tsv", "csv", "jsonl", "xlsx"});
    // A short option takes its value as the next argument; the parser splits NAME=VALUE just for
    // names that begin with two dashes.
    parser.Value("-o", "FILE", "write the table to FILE instead of standard output", options.output);
    parser.Value("--provenance", "FILE", "write the version, time, settings and citation to FILE (JSON)",
                 options.provenance);
    // 0 lies within the range because it stands for one text per core, the default.
    parser.Integer("-j", "N", "measure N texts at a time (default 0: one per core)", settings.threads, {0, 1024});
    parser.Flag("--keep-going", "go on past a text that cannot be read; exit 1 at the end", settings.keepGoing);
    parser.Value("--files-from", "FILE", "also analyse the paths listed in FILE, one per line (- for standard input)",
                 options.filesFrom);
    parser.Flag("--null", "the --files-from list is separated by NUL characters", options.nullSeparated);
    parser.Value("--text-column", "NAME",
                 "read each .csv, .tsv, .jsonl and .xlsx PATH as a table of texts, one\n"
                 "text per row, from its column (JSON lines: key) NAME",
                 options.textColumn);
    parser.Value("--id-column", "NAME", "with --text-column: the column naming each row (default TABLE:ROW)",
                 options.idColumn);
    parser.Value("--sheet", "NAME", "with --text-column: the sheet of each .xlsx PATH (default the first)",
                 options.sheet);
    parser.Flag("--all-documents",
                "a folder also lists names with .pdf .odt .fodt .htm .html .xhtml .epub\n"
                "(named files are always read by content)",
                options.allDocuments);
    parser.Flag("--unicode-letters", kUnicodeLettersHelp, settings.decoding.unicodeLetters);
    // The parser calls this function after the last argument, so --files-from counts wherever it
    // stands on the command line. It captures options by reference and therefore sees the parsed
    // value.
    parser.Operands(options.paths, "no file or folder given", [&options] { return options.filesFrom.has_value(); });
}

// Binds the explain command, whose decoding options go straight into its own TextDecoding and not
// into run settings as for analyze.
void DeclareOptions(OptionParser& parser, ExplainOptions& options) {
    parser.Describe("FILE",
                    "Writes one row per sentence of FILE, as the readability statistics segment it (its\n"
                    "number, words, syllables, polysyllables, unfamiliar words, passive or not, its\n"
                    "Flesch-Kincaid grade level and its text), then the text's totals, its longest\n"
                    "sentences, its words of most syllables and its most frequent unfamiliar words.\n");
    parser.Choice("--format", "FORMAT", "tsv (default) or jsonl (one JSON object a line)", options.format,
                  {"tsv", "jsonl"});
    // The lower bound of 0 matters: RunExplain() converts the number to an unsigned size, where a
    // negative one would become huge.
    parser.Integer("--top", "N", "how many of each kind the summary lists (default 10)", options.top,
                   {0, 1000000});
    parser.Value("--codepage", "NAME", kCodepageHelp, options.decoding.legacyCodepage, CheckCodepage);
    parser.Flag("--unicode-letters", kUnicodeLettersHelp, options.decoding.unicodeLetters);
    // The parser refuses an empty list but accepts several files; RunExplain() itself refuses more
    // than one.
    parser.Operands(options.paths, "no file given");
}

// Without a call to Operands(), the parser answers any operand, even a lone -, with "unexpected
// argument"; the words come from standard input.
void DeclareOptions(OptionParser& parser, LemmaOptions&) {
    parser.Describe("< words", "Reads one word per line and writes 'word TAB lemma' lines.\n");
}

void DeclareOptions(OptionParser& parser, StatsOptions& options) {
    parser.Describe("PATH...",
                    "Writes one tab-separated row per file: the path, the readability statistics 1 to 10\n"
                    "(words, characters, paragraphs, sentences, sentences per paragraph, words per\n"
                    "sentence, characters per word, passive sentences %, Flesch Reading Ease,\n"
                    "Flesch-Kincaid Grade Level) and the syllables, read as the analysis reads it.\n");
    parser.Value("--codepage", "NAME", kCodepageHelp, options.decoding.legacyCodepage, CheckCodepage);
    parser.Flag("--unicode-letters", kUnicodeLettersHelp, options.decoding.unicodeLetters);
    parser.Flag("--features",
                "instead, the path and every feature the difficulty estimate may use (empty where undefined)",
                options.features);
    // One or more paths are accepted, and they keep the order in which they were typed.
    parser.Operands(options.paths, "no file given");
}

void DeclareOptions(OptionParser& parser, SyllablesOptions& options) {
    parser.Describe("< words", "Reads one word per line and writes 'word TAB syllables' lines.\n");
    // The flag can just switch the field on, so its default in the struct has to be false.
    parser.Flag("--rules-only", "count by the letter rules alone, without the dictionary", options.rulesOnly);
}
