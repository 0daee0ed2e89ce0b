// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What parsing a command's arguments came to.
struct ParseResult {
    enum class Kind { Run, Help, Error };
    Kind kind = Kind::Run;
    std::string message;  // the reason, for Error
};

// Accepted values of an integer option: min, min + step, ... max.
struct IntegerRange {
    int min;
    int max;
    int step = 1;
};

// The options and operands of one command. A command declares each option
// once, bound to a field of its own options struct; Parse() fills the fields
// and Usage() describes them. Options may come anywhere before "--";
// "--name=value" and "--name value" are the same; "-h" and "--help" ask for
// the usage; the last of a repeated single-value option wins.
class OptionParser {
public:
    // Returns an error message for a value it refuses.
    using Check = std::function<std::optional<std::string>(const std::string& value)>;

    // `command` is what the user types ("lexivane-cli analyze").
    explicit OptionParser(std::string command);

    // `operands` ends the synopsis ("PATH..."); `description` (whole lines)
    // follows the synopsis in the usage.
    void Describe(std::string operands, std::string description);

    // Help lines may hold "\n"; later lines are indented under the first.
    void Flag(const std::string& name, const std::string& help, bool& target);
    // `target` is any field a string assigns to: a string, an optional
    // string, a path.
    template <class Field>
    void Value(const std::string& name, const std::string& metavar, const std::string& help,
               Field& target) {
        Add(name, metavar, help, [&target](const std::string& value) -> std::optional<std::string> {
            target = value;
            return std::nullopt;
        });
    }
    void Value(const std::string& name, const std::string& metavar, const std::string& help,
               std::string& target, Check check);
    void Repeated(const std::string& name, const std::string& metavar, const std::string& help,
                  std::vector<std::string>& target);
    void Integer(const std::string& name, const std::string& metavar, const std::string& help,
                 int& target, IntegerRange range);
    void Choice(const std::string& name, const std::string& metavar, const std::string& help,
                std::string& target, std::vector<std::string> choices);
    // Arguments that are not options go to `target`; none at all is an
    // error with `missingMessage` unless `optional` (when given) says that
    // other options stand in for them. Without this call, any is an error.
    void Operands(std::vector<std::string>& target, std::string missingMessage,
                  std::function<bool()> optional = {});

    // Fills the bound fields from `args` (the arguments after the command).
    ParseResult Parse(const std::vector<std::string>& args);
    std::string Usage() const;
    const std::string& Command() const { return command_; }

private:
    struct Option {
        std::string name;
        std::string metavar;  // empty for a flag
        std::string help;
        Check assign;  // stores the value, or says why it cannot
    };

    void Add(const std::string& name, const std::string& metavar, const std::string& help,
             Check assign);
    const Option* Find(const std::string& name) const;
    std::string OptionLines() const;
    std::optional<std::string> TakeOption(const std::vector<std::string>& args, std::size_t& i);
    std::string Synopsis() const;

    std::string command_;
    std::string operands_;
    std::string description_;
    std::vector<Option> options_;
    std::vector<std::string>* operandTarget_ = nullptr;
    std::string missingOperands_;
    std::function<bool()> operandsOptional_;
};
