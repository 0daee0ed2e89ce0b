#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The manual page and bash completion generator, run on a stand-in program
whose --help has every layout the real one uses (a label too long for its
column, help over two lines, a line that roff would take for a request, a
command without options), then the page made from the real lexivane-cli.

    cli_docs_test.py GENERATOR MAN-TEMPLATE LEXIVANE-CLI BUILT-PAGE.gz
"""
import gzip
import os
import subprocess
import sys
import tempfile

FAKE_CLI = r'''#!/usr/bin/python3
import sys
args = sys.argv[1:]
USAGE = {
    "measure": """Usage: lexivane-cli measure [--format FORMAT] [--basis N] [--a-very-long-option FILE]
                            [-o FILE] [--quiet] PATH...

Measures texts.

.txt names only; a back\\slash stays.

Second paragraph.

  --format FORMAT tsv (default), csv or jsonl
  --basis N       STTR basis
  --a-very-long-option FILE
                  first part of its help
                  second part of its help
  -o FILE         write to FILE
  --quiet         say nothing
""",
    "words": "Usage: lexivane-cli words < words\n\nReads words.\n",
}
REFUSALS = {"--format": "tsv, csv or jsonl", "--basis": "100, 200, ... 4000"}
if args == ["--help"]:
    print("Usage: lexivane-cli COMMAND\n\nCommands:\n  measure    measure texts\n  words      read words\n")
elif args == ["--version"]:
    print("lexivane-cli 9.9")
elif len(args) == 2 and args[1] == "--help" and args[0] in USAGE:
    sys.stdout.write(USAGE[args[0]])
elif len(args) == 4 and args[0] == "measure" and args[2] == "" and args[1] in REFUSALS:
    sys.exit(print("lexivane-cli measure: %s takes %s, not ''" % (args[1], REFUSALS[args[1]]), file=sys.stderr) or 2)
elif len(args) == 4 and args[3] == "--help" and args[0] in USAGE:
    sys.stdout.write(USAGE[args[0]])
else:
    sys.exit(print("unexpected call: %r" % args, file=sys.stderr) or 3)
'''

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def render(page_path):
    """The page as man shows it, and man's warnings."""
    result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page_path], capture_output=True,
                            text=True, env={**os.environ, "MANWIDTH": "100", "MAN_KEEP_FORMATTING": "",
                                            "LC_ALL": "C.UTF-8"})
    check(result.returncode == 0, f"man -l {page_path} failed: {result.stderr}")
    return result.stdout, result.stderr


def complete(script, words, cwd):
    """What the completion offers for the command line `words` (the last one being completed)."""
    command = ("source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(( $# - 1 )); _lexivane_cli; "
               "printf '%s\\n' \"${COMPREPLY[@]}\"")
    result = subprocess.run(["bash", "-c", command, "bash", script, *words], capture_output=True, text=True,
                            cwd=cwd)
    check(result.returncode == 0, f"completion of {words} failed: {result.stderr}")
    return [line for line in result.stdout.splitlines() if line]


def main(generator, template, cli, built_page):
    with tempfile.TemporaryDirectory() as work:
        fake = os.path.join(work, "fake-cli")
        with open(fake, "w") as out:
            out.write(FAKE_CLI)
        os.chmod(fake, 0o755)
        page, script = os.path.join(work, "page.1"), os.path.join(work, "completion.bash")
        result = subprocess.run(["/usr/bin/python3", generator, fake, template, "2026-01-02", page, script],
                                capture_output=True, text=True)
        if result.returncode != 0:
            print(f"FAIL: the generator failed on the stand-in: {result.stderr}")
            return 1
        roff = open(page).read()
        text, warnings = render(page)
        check(not warnings, f"man warns about the page: {warnings}")
        for expected in ["--a-very-long-option FILE", "first part of its help second part of its help",
                         ".txt names only; a back\\slash stays.", "Second paragraph.", "Reads words.",
                         "lexivane 9.9", "2026-01-02", "--quiet"]:
            check(expected in " ".join(text.split()), f"the page does not show {expected!r}")
        check("@" not in roff, "a template field is left in the page")
        check(roff.count(".TP\n") - template_tp(template) == 5, "the page does not have one entry per option")

        os.makedirs(os.path.join(work, "files", "sub"))
        open(os.path.join(work, "files", "table.tsv"), "w").close()
        cases = [
            (["lexivane-cli", "me"], ["measure"]),
            (["lexivane-cli", "--v"], ["--version"]),
            (["lexivane-cli", "measure", "--f"], ["--format"]),
            (["lexivane-cli", "measure", "--format", ""], ["tsv", "csv", "jsonl"]),
            (["lexivane-cli", "measure", "--format", "j"], ["jsonl"]),
            (["lexivane-cli", "measure", "--basis", ""], []),  # a number: nothing to offer
            (["lexivane-cli", "measure", "-o", "files/t"], ["files/table.tsv"]),
            (["lexivane-cli", "measure", "--quiet", "files/s"], ["files/sub"]),
            (["lexivane-cli", "words", "files/"], []),  # reads standard input: no operands
            (["lexivane-cli", "words", "-"], ["--help"]),
        ]
        for words, expected in cases:
            offered = complete(script, words, work)
            check(offered == expected, f"completing {words} offers {offered}, not {expected}")

        # A help whose layout the generator does not know stops it, naming the place.
        with open(fake, "w") as out:
            out.write(FAKE_CLI.replace("  --quiet         say nothing", "--quiet say nothing"))
        result = subprocess.run(["/usr/bin/python3", generator, fake, template, "2026-01-02", page, script],
                                capture_output=True, text=True)
        check(result.returncode == 1 and "measure --help" in result.stderr,
              f"an unknown layout gives status {result.returncode} and {result.stderr!r}")

    # The page of the real program: it renders without a warning and has a
    # section for each command its --help lists.
    with gzip.open(built_page, "rt") as page_file:
        roff = page_file.read()
    with tempfile.NamedTemporaryFile("w", suffix=".1") as copy:
        copy.write(roff)
        copy.flush()
        _, warnings = render(copy.name)
    check(not warnings, f"man warns about {built_page}: {warnings}")
    help_text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    commands = help_text.split("Commands:\n")[1].split("\n\n")[0].split("\n")
    for line in commands:
        name = line.split()[0]
        check(f'.SS "{name}"' in roff, f"{built_page} has no section for the command {name}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def template_tp(template):
    return open(template).read().count(".TP\n")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
