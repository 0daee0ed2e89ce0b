// SPDX-License-Identifier: MIT
// The shared option parser: every kind of option, both value forms, "--",
// help requests, the error messages and the usage text.
#include "OptionParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The targets that the toy options write into. DeclareToy binds each field to an option, Parse
// fills them through those bindings, and Summary compares the result with a fresh object. The
// initial values therefore also serve as the "nothing was given" state: change one and the
// summaries expected in kCases may change too.
struct ToyOptions {
    bool verbose = false;
    std::string name = "default";
    std::optional<std::string> output;
    std::filesystem::path dir;
    std::vector<std::string> tags;
    int basis = 100;
    int jobs = 1;
    std::string format = "tsv";
    std::string checked;
    std::vector<std::string> paths;
};

// Binds the parser to the fields by reference, so the options object must still be alive when
// Parse runs. The order of the declarations counts as well: the usage test expects both the
// synopsis and the help lines in this order.
void DeclareToy(OptionParser& parser, ToyOptions& options) {
    parser.Describe("PATH...", "Does toy things.\n");
    parser.Flag("--verbose", "say more", options.verbose);
    parser.Value("--name", "TEXT", "a name", options.name);
    parser.Value("-o", "FILE", "output file", options.output);
    parser.Value("--dir", "DIR", "a folder", options.dir);
    parser.Repeated("--tag", "TAG", "a tag, again and again", options.tags);
    // The braces hold the lowest value, the highest and the step. 150 is within 100 to 4000 but
    // off the step, 4100 is on the step but too high, and both get the same message. Without a
    // step, as for -j below, the message says "a whole number from 1 to 64" instead.
    parser.Integer("--basis", "N", "hundreds", options.basis, {100, 4000, 100});
    parser.Integer("-j", "N", "jobs", options.jobs, {1, 64});
    parser.Choice("--format", "FORMAT", "the format", options.format, {"tsv", "csv", "jsonl", "xlsx"});
    // The check returns nothing to accept a value, or the text of the error. That text is the
    // whole message, with no option name put before it: --checked=bad gives just "'bad' is not
    // good".
    parser.Value("--checked", "WORD", "only 'good'", options.checked,
                 [](const std::string& value) -> std::optional<std::string> {
                     if (value == "good") return std::nullopt;
                     return "'" + value + "' is not good";
                 });
    // The second argument is the error for a command line without operands, which is why --verbose
    // alone ends in "no path given".
    parser.Operands(options.paths, "no path given");
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

// The fields that differ from their defaults, so that one short string
// shows what a parse did.
std::string Summary(const ToyOptions& o) {
    // Comparing with a default object keeps the defaults in one place. An option that is given its
    // own default, such as --format tsv, leaves no trace in the summary.
    const ToyOptions d;
    std::string text;
    // The field text is built before this is called, whether or not it is then used. That is why
    // the unset output goes through value_or below: it must be readable even when it does not
    // differ.
    const auto add = [&](bool differs, const std::string& field) {
        if (differs) text += (text.empty() ? "" : " ") + field;
    };
    add(o.verbose != d.verbose, "verbose");
    add(o.name != d.name, "name=" + o.name);
    add(o.output != d.output, "output=" + o.output.value_or("-"));
    add(o.dir != d.dir, "dir=" + o.dir.string());
    add(o.tags != d.tags, "tags=" + Joined(o.tags));
    add(o.basis != d.basis, "basis=" + std::to_string(o.basis));
    add(o.jobs != d.jobs, "jobs=" + std::to_string(o.jobs));
    add(o.format != d.format, "format=" + o.format);
    add(o.checked != d.checked, "checked=" + o.checked);
    add(o.paths != d.paths, "paths=" + Joined(o.paths));
    return text;
}

// One command line, without the program name, and its outcome. For Help only the kind is compared,
// so expected stays empty there.
struct Case {
    std::vector<std::string> args;
    ParseResult::Kind kind;
    std::string expected;  // the summary for Run, the message for Error
};

using Kind = ParseResult::Kind;

// Arguments are taken from left to right and the first help request or bad option decides: "p -h
// --bogus" is help, "--bogus --help" an error. A value is split off at the first "=", so
// --name=a=b gives "a=b", and a separate value may start with a dash. A repeated plain option
// keeps the last value, a Repeated one collects them. "-" alone is an operand, and after "--"
// everything is. The "=" form is for long options only, so -o=out is unknown.
const Case kCases[] = {
    {{"a"}, Kind::Run, "paths=a"},
    {{"a", "--verbose", "b"}, Kind::Run, "verbose paths=a,b"},
    {{"--name", "x", "p"}, Kind::Run, "name=x paths=p"},
    {{"--name=x", "p"}, Kind::Run, "name=x paths=p"},
    {{"--name=a=b", "p"}, Kind::Run, "name=a=b paths=p"},
    {{"--name=", "p"}, Kind::Run, "name= paths=p"},
    {{"--name", "-x", "p"}, Kind::Run, "name=-x paths=p"},
    {{"--name", "x", "--name", "y", "p"}, Kind::Run, "name=y paths=p"},
    {{"-o", "out", "--dir", "d/e", "p"}, Kind::Run, "output=out dir=d/e paths=p"},
    {{"--tag", "a", "--tag=b", "p"}, Kind::Run, "tags=a,b paths=p"},
    {{"--basis", "4000", "-j", "64", "--format=xlsx", "--checked", "good", "p"}, Kind::Run,
     "basis=4000 jobs=64 format=xlsx checked=good paths=p"},
    {{"--", "--verbose", "-h"}, Kind::Run, "paths=--verbose,-h"},
    {{"-", "--verbose"}, Kind::Run, "verbose paths=-"},

    {{"--help"}, Kind::Help, ""},
    {{"p", "-h", "--bogus"}, Kind::Help, ""},

    {{}, Kind::Error, "no path given"},
    {{"--verbose"}, Kind::Error, "no path given"},
    {{"--bogus", "--help"}, Kind::Error, "unknown option '--bogus'"},
    {{"--bogus=1", "p"}, Kind::Error, "unknown option '--bogus=1'"},
    {{"-x", "p"}, Kind::Error, "unknown option '-x'"},
    {{"--verb", "p"}, Kind::Error, "unknown option '--verb'"},
    {{"-o=out", "p"}, Kind::Error, "unknown option '-o=out'"},
    {{"--verbose=yes", "p"}, Kind::Error, "--verbose takes no value"},
    {{"p", "--name"}, Kind::Error, "--name needs a value"},
    {{"p", "-j"}, Kind::Error, "-j needs a value"},
    {{"--basis", "150", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not '150'"},
    {{"--basis", "4100", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not '4100'"},
    {{"--basis", "0100", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not '0100'"},
    {{"--basis", "+200", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not '+200'"},
    {{"--basis", "-100", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not '-100'"},
    {{"--basis", "200 ", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not '200 '"},
    {{"--basis=", "p"}, Kind::Error, "--basis takes 100, 200, ... 4000, not ''"},
    {{"--basis", "99999999999999999999", "p"}, Kind::Error,
     "--basis takes 100, 200, ... 4000, not '99999999999999999999'"},
    {{"-j", "0", "p"}, Kind::Error, "-j takes a whole number from 1 to 64, not '0'"},
    {{"-j", "-0", "p"}, Kind::Error, "-j takes a whole number from 1 to 64, not '-0'"},
    {{"-j", "2x", "p"}, Kind::Error, "-j takes a whole number from 1 to 64, not '2x'"},
    {{"--format", "xml", "p"}, Kind::Error, "--format takes tsv, csv, jsonl or xlsx, not 'xml'"},
    {{"--checked=bad", "p"}, Kind::Error, "'bad' is not good"},
};

TEST(OptionParser, ParsesEachCaseAsExpected) {
    for (const Case& c : kCases) {
        // Fresh options and a fresh parser for each case, since the parser writes straight into
        // the fields and a value left from one case would show in the next summary.
        ToyOptions options;
        OptionParser parser("toy");
        DeclareToy(parser, options);
        const ParseResult result = parser.Parse(c.args);
        // The checks do not stop the loop, so each message must say which command line it belongs
        // to.
        const std::string label = "args: " + Joined(c.args);
        EXPECT_EQ(result.kind, c.kind) << label << " message: " << result.message;
        if (c.kind == Kind::Run) {
            EXPECT_EQ(Summary(options), c.expected) << label;
        } else if (c.kind == Kind::Error) {
            EXPECT_EQ(result.message, c.expected) << label;
        }
    }
}

TEST(OptionParser, RefusesOperandsThatTheCommandDoesNotTake) {
    bool flag = false;
    // No Operands call here, so the first bare argument is an error. The same parser is used for
    // two parses, and a parse that succeeded does not affect the outcome of the next.
    OptionParser parser("toy");
    parser.Flag("--flag", "a flag", flag);
    EXPECT_EQ(parser.Parse({"--flag"}).kind, Kind::Run);
    EXPECT_TRUE(flag);
    const ParseResult result = parser.Parse({"--flag", "extra"});
    EXPECT_EQ(result.kind, Kind::Error);
    EXPECT_EQ(result.message, "unexpected argument 'extra'");
}

TEST(OptionParser, UsageWrapsTheSynopsisAndAlignsTheHelp) {
    ToyOptions options;
    OptionParser parser("lexivane-cli toy");
    DeclareToy(parser, options);
    bool wide = false;
    // Declared after the operands, yet the synopsis must still list it before PATH.... Its name is
    // too long for the help column, so the help starts on the next line, and both of its lines are
    // indented by 18 characters, where the other help texts begin.
    parser.Flag("--a-rather-long-flag", "first line\nsecond line", wide);
    // Continuation lines of the synopsis start under the first option, 24 characters in, the
    // length of "Usage: lexivane-cli toy ". The first line ends at 83 characters because "[--basis
    // N]" would take it to 95.
    EXPECT_EQ(parser.Usage(),
              "Usage: lexivane-cli toy [--verbose] [--name TEXT] [-o FILE] [--dir DIR] [--tag TAG]\n"
              "                        [--basis N] [-j N] [--format FORMAT] [--checked WORD]\n"
              "                        [--a-rather-long-flag] PATH...\n"
              "\n"
              "Does toy things.\n"
              "\n"
              "  --verbose       say more\n"
              "  --name TEXT     a name\n"
              "  -o FILE         output file\n"
              "  --dir DIR       a folder\n"
              "  --tag TAG       a tag, again and again\n"
              "  --basis N       hundreds\n"
              "  -j N            jobs\n"
              "  --format FORMAT the format\n"
              "  --checked WORD  only 'good'\n"
              "  --a-rather-long-flag\n"
              "                  first line\n"
              "                  second line\n");
}

TEST(OptionParser, UsageWithoutOptionsIsSynopsisAndDescription) {
    OptionParser parser("lexivane-cli plain");
    parser.Describe("< words", "Reads words.\n");
    // Without options there is no option list and no blank line after the description. The operand
    // text goes into the synopsis as it was given, even a shell redirection.
    EXPECT_EQ(parser.Usage(), "Usage: lexivane-cli plain < words\n\nReads words.\n");
}

}  // namespace
