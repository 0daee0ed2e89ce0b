// SPDX-License-Identifier: MIT
// The options that each lexivane-cli command declares: what a command line
// fills in, the messages of a bad one, and the usage texts.
#include "Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ParseResult::Kind;

// A command line and what must become of it, checked in process and without a shell, so each
// argument reaches the parser exactly as written. Parse declares the command's options, lets the
// parser fill them in and turns the result into a single string: a summary of the options, "help",
// or the error message. One string comparison thus covers every field that the summary prints,
// including those the command line left at their defaults.
struct Case {
    std::vector<std::string> args;
    std::string expected;  // the options' summary, or "error: " and the message
};

// The separator depends on whether the text is still empty, which keeps a comma from the front:
// {"a", "b"} gives "a,b", and no items give an empty text.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

// The batch options, only when any differs from its default.
std::string Batch(const AnalyzeOptions& o) {
    // Cases that leave these four options alone need not spell them out. As soon as one differs
    // all four appear, so "--files-from=list" gives " j=0 keep=0 from=list null=0".
    if (o.settings.threads == 0 && !o.settings.keepGoing && !o.filesFrom && !o.nullSeparated) return "";
    return " j=" + std::to_string(o.settings.threads) + " keep=" + std::to_string(o.settings.keepGoing) +
           " from=" + o.filesFrom.value_or("-") + " null=" + std::to_string(o.nullSeparated);
}

// The Summary overloads are chosen in Parse by the type of the options. Flags print as 0 or 1, and
// an optional that was not given prints as "-". A new field of AnalyzeOptions is not checked by
// these cases until it is added here or in one of the other summaries.
std::string Summary(const AnalyzeOptions& o) {
    const RunSettings& s = o.settings;
    return "basis=" + std::to_string(s.basis) + " word=" + std::to_string(s.wordLists) +
           " lemma=" + std::to_string(s.lemmaLists) + " lists=" + s.listsRoot.string() +
           " filter=" + o.filter.value_or("-") + " codepage=" + s.decoding.legacyCodepage +
           " output=" + o.output.value_or("-") + " paths=" + Joined(o.paths) + Batch(o);
}

std::string Summary(const StatsOptions& o) {
    return "codepage=" + o.decoding.legacyCodepage + " paths=" + Joined(o.paths);
}

std::string Summary(const SyllablesOptions& o) { return "rulesOnly=" + std::to_string(o.rulesOnly); }

// There is no option to show; the fixed word says that the command line was accepted.
std::string Summary(const LemmaOptions&) { return "lemma"; }

// Parses `args` as the command with `Options` does.
template <class Options>
std::string Parse(const std::vector<std::string>& args) {
    // The options are declared ahead of the parser because DeclareOptions ties the two together
    // and parser.Parse then writes into them. Summary may therefore be called only after Parse,
    // and only for a result that is neither an error nor a request for help.
    Options options;
    OptionParser parser("lexivane-cli command");
    // Which overload is meant depends on Options and is settled when the template is instantiated.
    // Argument-dependent lookup then also finds the overloads for AnalyzeOutput, although they are
    // declared further down.
    DeclareOptions(parser, options);
    const ParseResult result = parser.Parse(args);
    if (result.kind == Kind::Error) return "error: " + result.message;
    if (result.kind == Kind::Help) return "help";
    return Summary(options);
}

template <class Options>
void ExpectCases(const std::vector<Case>& cases) {
    // EXPECT and not ASSERT, so that one bad case does not hide those after it. The arguments are
    // printed since several cases share the same expected message.
    for (const Case& c : cases) EXPECT_EQ(Parse<Options>(c.args), c.expected) << "args: " << Joined(c.args);
}

// Values may follow as the next argument or after "=", and options may come after operands, as in
// "x.txt --basis", which fails for want of a value and not because of its place. After "--"
// everything is a path, even "-o". An argument that follows an option needing a value is taken as
// that value though it begins with a dash, so "-j -1" is reported as a number out of range.
TEST(CommandOptions, Analyze) {
    // The filter keeps its blanks at this stage. A file list replaces the operands, so paths may
    // be empty with --files-from, while --null alone still leaves nothing to analyse and is an
    // error. A list and operands may also be given together.
    ExpectCases<AnalyzeOptions>({
        {{"x.txt"}, "basis=100 word=0 lemma=0 lists= filter=- codepage= output=- paths=x.txt"},
        {{"--basis", "4000", "--word-lists", "--lemma-lists", "--lists-dir", "L", "--filter", "  keep ", "--codepage",
          "windows-1252", "-o", "out.xls", "a", "b"},
         "basis=4000 word=1 lemma=1 lists=L filter=  keep  codepage=windows-1252 output=out.xls paths=a,b"},
        {{"--basis=200", "--lists-dir=L", "--", "-o"},
         "basis=200 word=0 lemma=0 lists=L filter=- codepage= output=- paths=-o"},
        {{"-h"}, "help"},
        {{}, "error: no file or folder given"},
        {{"--basis", "150", "x.txt"}, "error: --basis takes 100, 200, ... 4000, not '150'"},
        {{"--basis", "4100", "x.txt"}, "error: --basis takes 100, 200, ... 4000, not '4100'"},
        {{"x.txt", "--basis"}, "error: --basis needs a value"},
        {{"--codepage", "nonsense", "x.txt"}, "error: unknown code page 'nonsense'"},
        {{"--word-lists=1", "x.txt"}, "error: --word-lists takes no value"},
        {{"--bogus", "x.txt"}, "error: unknown option '--bogus'"},
        // A file list stands in for the operands.
        {{"-j", "3", "--keep-going", "--files-from", "-", "--null"},
         "basis=100 word=0 lemma=0 lists= filter=- codepage= output=- paths= j=3 keep=1 from=- null=1"},
        {{"--files-from=list", "a"}, "basis=100 word=0 lemma=0 lists= filter=- codepage= output=- paths=a j=0 keep=0 from=list null=0"},
        {{"--null"}, "error: no file or folder given"},
        {{"-j", "-1", "x.txt"}, "error: -j takes a whole number from 0 to 1024, not '-1'"},
    });
}

// The output options of analyze, summarised apart from the run's.
struct AnalyzeOutput : AnalyzeOptions {};

// Exists so that Parse can be used with AnalyzeOutput: the derived type declares the same options
// as analyze and differs only in which Summary describes it.
void DeclareOptions(OptionParser& parser, AnalyzeOutput& options) {
    // The cast selects the overload for the base type. Without it the call would match this
    // function again and never end.
    DeclareOptions(parser, static_cast<AnalyzeOptions&>(options));
}

// An exact match for AnalyzeOutput, so it is preferred to the overload for the base type. It
// covers the options that the longer summary leaves out; with both printed in one line, every case
// of the Analyze test would have to carry them.
std::string Summary(const AnalyzeOutput& o) {
    return "format=" + o.format + " diversity=" + std::to_string(o.settings.diversity) +
           " window=" + std::to_string(o.settings.mattrWindow) + " counts=" + std::to_string(o.counts) +
           " formulas=" + std::to_string(o.formulas) + " provenance=" + o.provenance.value_or("-");
}

// The first case pins the defaults: tsv and a window of 50 tokens. "xls" is refused although
// "xlsx" is a format, so names must match in full, and 0 is just below the smallest window. The
// parser accepts xlsx without -o, as the second case shows.
TEST(CommandOptions, AnalyzeOutput) {
    ExpectCases<AnalyzeOutput>({
        {{"x"}, "format=tsv diversity=0 window=50 counts=0 formulas=0 provenance=-"},
        {{"--diversity", "--mattr-window", "100", "--counts", "--formulas", "--format=xlsx", "--provenance", "p.json",
          "x"},
         "format=xlsx diversity=1 window=100 counts=1 formulas=1 provenance=p.json"},
        {{"--format", "xls", "x"}, "error: --format takes tsv, csv, jsonl or xlsx, not 'xls'"},
        {{"--mattr-window", "0", "x"}, "error: --mattr-window takes a whole number from 1 to 1000000, not '0'"},
    });
}

// Shares the code page check and its message with analyze, but asks for files and not for "file or
// folder" when none is given.
TEST(CommandOptions, Stats) {
    ExpectCases<StatsOptions>({
        {{"a", "b"}, "codepage= paths=a,b"},
        {{"--codepage=windows-1252", "a"}, "codepage=windows-1252 paths=a"},
        {{}, "error: no file given"},
        {{"--codepage", "nonsense", "a"}, "error: unknown code page 'nonsense'"},
        {{"a", "--codepage"}, "error: --codepage needs a value"},
    });
}

// These two commands have no operands, so a word given as an argument is an error and is not taken
// for input. "--help" is accepted although LemmaOptions has no option of its own to declare.
TEST(CommandOptions, WordCommandsReadOnlyStandardInput) {
    ExpectCases<SyllablesOptions>({
        {{}, "rulesOnly=0"},
        {{"--rules-only"}, "rulesOnly=1"},
        {{"--bogus"}, "error: unknown option '--bogus'"},
        {{"every"}, "error: unexpected argument 'every'"},
    });
    ExpectCases<LemmaOptions>({
        {{}, "lemma"},
        {{"--help"}, "help"},
        {{"cats"}, "error: unexpected argument 'cats'"},
    });
}

TEST(CommandOptions, AnalyzeUsage) {
    // Usage is asked for without any parsing: the text follows from the declarations alone, and
    // the options object is needed only for them to refer to.
    AnalyzeOptions options;
    OptionParser parser("lexivane-cli analyze");
    DeclareOptions(parser, options);
    // The whole text is compared, so a new option has to be entered twice, in the synopsis and in
    // the list, and a changed default or line break counts as well. Continuation lines of the
    // synopsis are indented by 28, the length of "Usage: lexivane-cli analyze ". Descriptions
    // begin after 18 columns: "  --lists-dir DIR" takes 17 and shares its line, whereas "
    // --sophistication" takes 18, leaves no room for a blank, and so puts its description on the
    // next line.
    EXPECT_EQ(parser.Usage(),
              "Usage: lexivane-cli analyze [--basis N] [--word-lists] [--lemma-lists] [--lists-dir DIR]\n"
              "                            [--filter REGEX] [--codepage NAME] [--diversity]\n"
              "                            [--sophistication] [--mattr-window N] [--counts] [--formulas]\n"
              "                            [--format FORMAT] [-o FILE] [--provenance FILE] [-j N]\n"
              "                            [--keep-going] [--files-from FILE] [--null]\n"
              "                            [--text-column NAME] [--id-column NAME] [--sheet NAME]\n"
              "                            [--all-documents] [--unicode-letters] PATH...\n"
              "\n"
              "Analyses each text file, and each text of each folder (names containing \".txt\" or\n"
              "\".doc\"), and writes one row per text, in file-name order. A PATH of - reads one\n"
              "text from standard input.\n"
              "\n"
              "  --basis N       STTR basis: 100, 200, ... 4000 (default 100)\n"
              "  --word-lists    write a word frequency list per text\n"
              "  --lemma-lists   write a lemma frequency list per text\n"
              "  --lists-dir DIR lists go to DIR/Frequency Lists/<date time>/ (default: beside the\n"
              "                  program, or ~/.local/share/lexivane when that is not writable)\n"
              "  --filter REGEX  keep the paths that the regular expression matches (PCRE2)\n"
              "  --codepage NAME code page of texts that are neither UTF-8 nor marked (default: GBK\n"
              "                  or Windows-1252, whichever the bytes fit)\n"
              "  --diversity     tsv: add MSTTR, MATTR, MTLD and HD-D of word forms and lemmas\n"
              "  --sophistication\n"
              "                  tsv: add the word bands, frequency and lexical density\n"
              "  --mattr-window N\n"
              "                  MATTR window in tokens (default 50)\n"
              "  --counts        tsv: add the counts behind the scores\n"
              "  --formulas      tsv: add SMOG, Coleman-Liau, ARI, Gunning Fog and Dale-Chall\n"
              "  --format FORMAT tsv (the table, default), csv, jsonl or xlsx (needs -o); csv, jsonl\n"
              "                  and xlsx hold every column, unrounded\n"
              "  -o FILE         write the table to FILE instead of standard output\n"
              "  --provenance FILE\n"
              "                  write the version, time, settings and citation to FILE (JSON)\n"
              "  -j N            measure N texts at a time (default 0: one per core)\n"
              "  --keep-going    go on past a text that cannot be read; exit 1 at the end\n"
              "  --files-from FILE\n"
              "                  also analyse the paths listed in FILE, one per line (- for standard input)\n"
              "  --null          the --files-from list is separated by NUL characters\n"
              "  --text-column NAME\n"
              "                  read each .csv, .tsv, .jsonl and .xlsx PATH as a table of texts, one\n"
              "                  text per row, from its column (JSON lines: key) NAME\n"
              "  --id-column NAME\n"
              "                  with --text-column: the column naming each row (default TABLE:ROW)\n"
              "  --sheet NAME    with --text-column: the sheet of each .xlsx PATH (default the first)\n"
              "  --all-documents a folder also lists names with .pdf .odt .fodt .htm .html .xhtml .epub\n"
              "                  (named files are always read by content)\n"
              "  --unicode-letters\n"
              "                  keep letters beyond ASCII (NFKC; \"caf\u00E9\" one word with its accent)\n"
              "                  instead of making each such character a blank\n");
}

}  // namespace
