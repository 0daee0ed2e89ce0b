// SPDX-License-Identifier: MIT
// The shared option parser of lexivane-cli's commands.
#include "OptionParser.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// Parses a command's arguments into the variables its declarations name, and builds the help text
// from those same declarations. Each declared option carries a function that checks a value and
// stores it, returning a message when it refuses; Parse() finds the option, calls that function
// and stops at the first message. Declarations must therefore come before Parse(), and the
// variables they refer to must outlive it. Values are stored as they are met, so after an error
// the earlier ones are already set, and a repeated single-value option keeps its last value.
constexpr std::size_t kSynopsisWidth = 90;  // the synopsis wraps before this column
constexpr std::size_t kLabelWidth = 15;     // "--codepage NAME"; help starts after it
// Two blanks before the label, the label's 15 columns and one blank after it: help starts after 18
// columns.
const std::string kHelpIndent(2 + kLabelWidth + 1, ' ');

// Digits with an optional minus and no leading zero, as typed by a person.
bool ParseWholeNumber(const std::string& text, int& value) {
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
    // Refuses "", "-" and "007", but lets a single 0 through.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "5x" fails, and a number too large for int fails through
    // ec.
    return ec == std::errc() && ptr == end;
}

// With a step other than 1 the first two values show the pattern: {100, 4000, 100} gives "100,
// 200, ... 4000".
std::string RangeText(const IntegerRange& range) {
    if (range.step == 1) {
        return "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
    }
    return std::to_string(range.min) + ", " + std::to_string(range.min + range.step) + ", ... " +
           std::to_string(range.max);
}

std::string ChoicesText(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The last choice is joined with "or", as in "tsv, csv, jsonl or xlsx"; a single choice
        // gets no joiner.
        if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
}

// Indents every line of `help` after the first to the help column.
std::string IndentHelp(const std::string& help) {
    std::string text;
    for (const char c : help) {
        text.push_back(c);
        if (c == '\n') text += kHelpIndent;
    }
    return text;
}

}  // namespace

OptionParser::OptionParser(std::string command) : command_(std::move(command)) {}

void OptionParser::Describe(std::string operands, std::string description) {
    operands_ = std::move(operands);
    description_ = std::move(description);
}

// The options stay in the order they are added, which is also their order in the help.
void OptionParser::Add(const std::string& name, const std::string& metavar, const std::string& help,
                       Check assign) {
    options_.push_back({name, metavar, help, std::move(assign)});
}

void OptionParser::Flag(const std::string& name, const std::string& help, bool& target) {
    // The empty metavar marks an option without a value; TakeOption() and the help both go by it.
    Add(name, "", help, [&target](const std::string&) -> std::optional<std::string> {
        target = true;
        return std::nullopt;
    });
}

void OptionParser::Value(const std::string& name, const std::string& metavar, const std::string& help,
                         std::string& target, Check check) {
    Add(name, metavar, help, [&target, check](const std::string& value) -> std::optional<std::string> {
        // The check comes first, so a refused value leaves the target unchanged.
        if (std::optional<std::string> error = check(value)) return error;
        target = value;
        return std::nullopt;
    });
}

void OptionParser::Repeated(const std::string& name, const std::string& metavar, const std::string& help,
                            std::vector<std::string>& target) {
    Add(name, metavar, help, [&target](const std::string& value) -> std::optional<std::string> {
        // Appends where the other kinds overwrite, so the option may be given several times and
        // keeps the order typed.
        target.push_back(value);
        return std::nullopt;
    });
}

void OptionParser::Integer(const std::string& name, const std::string& metavar, const std::string& help,
                           int& target, IntegerRange range) {
    // The name is captured by copy because the message is built during Parse(), when the reference
    // passed in may be gone.
    Add(name, metavar, help, [&target, range, name](const std::string& text) -> std::optional<std::string> {
        int value = 0;
        // The order matters: value is compared after it was parsed successfully. The step counts
        // from the minimum, so with {100, 4000, 100} the number 250 leaves 50 and is refused.
        if (!ParseWholeNumber(text, value) || value < range.min || value > range.max ||
            (value - range.min) % range.step != 0) {
            return name + " takes " + RangeText(range) + ", not '" + text + "'";
        }
        target = value;
        return std::nullopt;
    });
}

void OptionParser::Choice(const std::string& name, const std::string& metavar, const std::string& help,
                          std::string& target, std::vector<std::string> choices) {
    Add(name, metavar, help,
        [&target, choices = std::move(choices), name](const std::string& value) -> std::optional<std::string> {
            // The comparison is exact, so "CSV" or a shortened name is refused with the list of
            // choices.
            if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
                return name + " takes " + ChoicesText(choices) + ", not '" + value + "'";
            }
            target = value;
            return std::nullopt;
        });
}

// A parser on which this was not called accepts no operands. The function is kept and called at
// the end of parsing, not here.
void OptionParser::Operands(std::vector<std::string>& target, std::string missingMessage,
                            std::function<bool()> optional) {
    operandTarget_ = &target;
    missingOperands_ = std::move(missingMessage);
    operandsOptional_ = std::move(optional);
}

const OptionParser::Option* OptionParser::Find(const std::string& name) const {
    const auto found =
        std::find_if(options_.begin(), options_.end(), [&](const Option& option) { return option.name == name; });
    // Points into options_, so the result holds until another option is added.
    return found == options_.end() ? nullptr : &*found;
}

std::optional<std::string> OptionParser::TakeOption(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> value;
    // Splits at the first equals sign, so --filter=a=b gives the value "a=b". An argument with a
    // single dash is not split and is looked up whole.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
    }
    const Option* option = Find(name);
    if (!option) return "unknown option '" + arg + "'";
    if (option->metavar.empty()) {
        if (value) return name + " takes no value";
        return option->assign("");
    }
    // An empty value after the equals sign, as in --filter=, still counts as given, and the next
    // argument is left alone.
    if (!value) {
        if (i + 1 >= args.size()) return name + " needs a value";
        // Advances the caller's index, so Parse() does not meet the value again as an argument. It
        // is taken as it stands, even if it begins with a dash.
        value = args[++i];
    }
    return option->assign(*value);
}

ParseResult OptionParser::Parse(const std::vector<std::string>& args) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone - is shorter than two characters and so counts as an operand, which lets it name
        // standard input. After -- everything is an operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (!operandTarget_) return {ParseResult::Kind::Error, "unexpected argument '" + arg + "'"};
            operandTarget_->push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, so help is given even if later arguments are wrong or the operands
            // are missing.
            return {ParseResult::Kind::Help, ""};
        } else if (std::optional<std::string> error = TakeOption(args, i)) {
            return {ParseResult::Kind::Error, *error};
        }
    }
    // Checked after the loop, when the options that make operands optional have been stored.
    if (operandTarget_ && operandTarget_->empty() && !(operandsOptional_ && operandsOptional_())) return {ParseResult::Kind::Error, missingOperands_};
    return {};
}

std::string OptionParser::Synopsis() const {
    const std::string start = "Usage: " + command_;
    const std::string indent(start.size() + 1, ' ');
    std::string text = start;
    std::size_t lineStart = 0;
    const auto append = [&](const std::string& word) {
        // The 1 is the blank before the word. An option and its metavar are one word here, so a
        // line never breaks between them.
        if (text.size() - lineStart + 1 + word.size() > kSynopsisWidth) {
            // Must be set before the text grows: it is the index just past the coming line break,
            // so the indent counts towards the new line's width.
            lineStart = text.size() + 1;
            text += "\n" + indent + word;
        } else {
            text += " " + word;
        }
    };
    for (const Option& option : options_) {
        append("[" + option.name + (option.metavar.empty() ? "" : " " + option.metavar) + "]");
    }
    if (!operands_.empty()) append(operands_);
    return text + "\n";
}

std::string OptionParser::OptionLines() const {
    std::string text;
    for (const Option& option : options_) {
        const std::string label = option.name + (option.metavar.empty() ? "" : " " + option.metavar);
        text += "  " + label;
        // "-o FILE" has 7 characters and gets 9 blanks; "--codepage NAME" has exactly 15 and gets
        // one. The 16 of "--mattr-window N" are too many, so its help starts on the next line.
        text += label.size() <= kLabelWidth ? std::string(kLabelWidth - label.size() + 1, ' ') : "\n" + kHelpIndent;
        text += IndentHelp(option.help) + "\n";
    }
    return text;
}

std::string OptionParser::Usage() const {
    // The description is inserted unchanged, so it has to end with its own line break for the
    // blank line before the options to appear.
    std::string text = Synopsis() + "\n" + description_;
    if (!options_.empty()) text += "\n" + OptionLines();
    return text;
}
