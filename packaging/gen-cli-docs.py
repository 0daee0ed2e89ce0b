#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the manual page lexivane-cli(1) and the bash completion of
lexivane-cli from what the built program itself says: `--help` lists the
commands, `COMMAND --help` gives each one's synopsis, description and options,
and the parser's own refusal of an empty value names the values an option
takes. So neither can drift from `--help`.

    gen-cli-docs.py CLI MAN-TEMPLATE DATE OUT-MAN OUT-COMPLETION

MAN-TEMPLATE is the page's fixed prose (roff) holding @PROJECT_VERSION@,
@LEXIVANE_RELEASE_DATE@ and @COMMANDS@. Anything in the help that does not
have the expected layout stops the generator with a message saying where, so
that a change to the layout fails the build instead of giving a page with
holes.
"""
import re
import shlex
import subprocess
import sys

HELP_COLUMN = 18  # option help starts here: 2 blanks, a 15-wide label, 1 blank


class LayoutError(Exception):
    pass


def run(cli, *args):
    result = subprocess.run([cli, *args], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                            env={"LC_ALL": "C.UTF-8", "PATH": "/usr/bin:/bin"})
    return result.returncode, result.stdout, result.stderr


def commands_of(help_text):
    """(name, summary) of each command in the program's --help."""
    lines = help_text.splitlines()
    if "Commands:" not in lines:
        raise LayoutError("no 'Commands:' line in --help")
    commands = []
    for line in lines[lines.index("Commands:") + 1:]:
        if not line.strip():
            break
        match = re.fullmatch(r"  (\S+)\s+(\S.*)", line)
        if not match:
            raise LayoutError(f"unexpected command line in --help: {line!r}")
        commands.append((match.group(1), match.group(2)))
    if not commands:
        raise LayoutError("--help lists no command")
    return commands


def parse_options(lines, where):
    """[(name, metavar, help)] of the option block of a command's usage."""
    options = []
    for line in lines:
        if line.startswith(" " * HELP_COLUMN) and options:
            name, metavar, text = options[-1]
            options[-1] = (name, metavar, (text + " " + line.strip()).strip())
        elif re.match(r"  -", line):
            label, text = line[2:].rstrip(), ""
            if len(line) > HELP_COLUMN and line[HELP_COLUMN - 1] == " " and line[HELP_COLUMN] != " ":
                label, text = line[2:HELP_COLUMN - 1].strip(), line[HELP_COLUMN:].strip()
            name, _, metavar = label.partition(" ")
            options.append((name, metavar, text))
        else:
            raise LayoutError(f"{where}: unexpected line among the options: {line!r}")
    for name, _, text in options:
        if not text:
            raise LayoutError(f"{where}: option {name} has no help")
    return options


def parse_usage(text, where):
    """The synopsis (one line), description paragraphs and options of a usage."""
    lines = text.rstrip("\n").splitlines()
    if not lines or not lines[0].startswith("Usage: "):
        raise LayoutError(f"{where}: the usage does not start with 'Usage: '")
    end = lines.index("") if "" in lines else len(lines)
    synopsis = " ".join(line.strip() for line in lines[:end])[len("Usage: "):]
    rest = lines[end + 1:]
    # The options are the block after the last blank line, when it is one.
    last_blank = max((i for i, line in enumerate(rest) if not line.strip()), default=-1)
    tail = rest[last_blank + 1:]
    options = []
    if tail and tail[0].startswith("  -"):
        options = parse_options(tail, where)
        rest = rest[:max(last_blank, 0)]
    paragraphs, current = [], []
    for line in rest + [""]:
        if line.strip():
            current.append(line.strip())
        elif current:
            paragraphs.append(" ".join(current))
            current = []
    return synopsis, paragraphs, options


def choices_of(cli, command, option):
    """The values an option takes, when the parser names them in refusing ''.

    The trailing --help makes the parse end in the usage whenever the value
    is accepted, so the command itself never runs.
    """
    _, _, err = run(cli, command, option, "", "--help")
    match = re.search(re.escape(option) + r" takes (.+), not ''", err)
    if not match:
        return []
    values = re.split(r", | or ", match.group(1))
    return values if all(re.fullmatch(r"[\w.+-]+", value) for value in values) else []


def describe(cli):
    status, out, err = run(cli, "--help")
    if status != 0:
        raise LayoutError(f"{cli} --help failed ({status}): {err.strip()}")
    status, version, _ = run(cli, "--version")
    if status != 0:
        raise LayoutError(f"{cli} --version failed ({status})")
    program = {"version": version.split()[-1], "commands": []}
    for name, summary in commands_of(out):
        status, usage, err = run(cli, name, "--help")
        if status != 0:
            raise LayoutError(f"{cli} {name} --help failed ({status}): {err.strip()}")
        synopsis, paragraphs, options = parse_usage(usage, f"{name} --help")
        options = [(option, metavar, text, choices_of(cli, name, option) if metavar else [])
                   for option, metavar, text in options]
        program["commands"].append({"name": name, "summary": summary, "synopsis": synopsis,
                                    "paragraphs": paragraphs, "options": options})
    return program


def roff(text):
    """Text safe for roff: backslashes and minus signs escaped, no line that starts a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"(?m)^([.'])", r"\\&\1", text)


def man_synopsis(synopsis, head):
    """The synopsis as filled text: option names bold, values in italics, each
    bracketed option kept on one line."""
    items = [f"\\fB{roff(head)}\\fR"]
    for item in re.findall(r"\[[^]]*\]|\S+", synopsis[len(head):]):
        if item.startswith("["):
            name, _, metavar = item[1:-1].partition(" ")
            items.append(f"[\\fB{roff(name)}\\fR" + (f"\\ \\fI{roff(metavar)}\\fR" if metavar else "") + "]")
        else:
            items.append(f"\\fI{roff(item)}\\fR" if item[0].isalpha() else roff(item))
    return ".ad l\n" + "\n".join(items) + "\n.ad b"


def man_commands(program):
    out = []
    for command in program["commands"]:
        out.append(f'.SS "{roff(command["name"])}"')
        out.append(roff(command["summary"][0].upper() + command["summary"][1:]) + ".")
        out.append(".PP")
        out.append(man_synopsis(command["synopsis"], "lexivane-cli " + command["name"]))
        for paragraph in command["paragraphs"]:
            out.append(".PP")
            out.append(roff(paragraph))
        for option, metavar, text, _ in command["options"]:
            out.append(".TP")
            out.append(f"\\fB{roff(option)}\\fR" + (f" \\fI{roff(metavar)}\\fR" if metavar else ""))
            out.append(roff(text))
    return "\n".join(out)


def completion(program):
    words = " ".join(c["name"] for c in program["commands"]) + " --help --version"
    cases = []
    for command in program["commands"]:
        value_cases = []
        for option, metavar, _, choices in command["options"]:
            if not metavar:
                continue
            if choices:
                action = f'_lexivane_cli_words {shlex.quote(" ".join(choices))}'
            elif metavar in ("FILE", "PATH"):
                action = "_lexivane_cli_files -f"
            elif metavar == "DIR":
                action = "_lexivane_cli_files -d"
            else:
                action = ":"  # a number, an expression, a name: nothing to offer
            value_cases.append(f"            {option}) {action}; return ;;")
        option_words = " ".join([o[0] for o in command["options"]] + ["--help"])
        operands = "_lexivane_cli_files -f" if re.search(r"\b(PATH|FILE)\b", command["synopsis"].split("]")[-1]) else ":"
        value_case = ("            case \"$prev\" in\n" + "\n".join(value_cases) + "\n            esac\n"
                      if value_cases else "")
        cases.append(f"""        {command["name"]})
{value_case}            if [[ "$cur" == -* ]]; then _lexivane_cli_words {shlex.quote(option_words)}; else {operands}; fi
            ;;""")
    return f"""# bash completion for lexivane-cli {program["version"]}; generated from its --help.
_lexivane_cli_words() {{
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}}
_lexivane_cli_files() {{
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen "$1" -- "$cur")
}}
_lexivane_cli() {{
    local cur="${{COMP_WORDS[COMP_CWORD]}}" prev="${{COMP_WORDS[COMP_CWORD-1]}}"
    COMPREPLY=()
    if [[ $COMP_CWORD -eq 1 ]]; then
        _lexivane_cli_words {shlex.quote(words)}
        return
    fi
    case "${{COMP_WORDS[1]}}" in
{chr(10).join(cases)}
    esac
}}
complete -F _lexivane_cli lexivane-cli
"""


def main(argv):
    if len(argv) != 6:
        print("usage: gen-cli-docs.py CLI MAN-TEMPLATE DATE OUT-MAN OUT-COMPLETION", file=sys.stderr)
        return 2
    cli, template_path, date, man_path, completion_path = argv[1:]
    try:
        program = describe(cli)
    except (LayoutError, OSError) as error:
        print(f"gen-cli-docs.py: {error}", file=sys.stderr)
        return 1
    with open(template_path, encoding="utf-8") as template:
        page = template.read()
    page = (page.replace("@PROJECT_VERSION@", program["version"]).replace("@LEXIVANE_RELEASE_DATE@", date)
            .replace("@COMMANDS@", man_commands(program)))
    with open(man_path, "w", encoding="utf-8") as out:
        out.write(page)
    with open(completion_path, "w", encoding="utf-8") as out:
        out.write(completion(program))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
