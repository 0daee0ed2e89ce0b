# SPDX-License-Identifier: MIT
# What the Python module's tests share: the CLI built beside the module, and
# its jsonl output to compare the module with.
import json
import os
import pathlib
import random
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
SAMPLES = SOURCE_DIR / "samples"


@pytest.fixture(scope="session")
def cli():
    path = os.environ.get("LEXIVANE_CLI")
    if not path or not os.access(path, os.X_OK):
        pytest.fail("LEXIVANE_CLI must name the built lexivane-cli")
    return path


def run_cli(cli, *args):
    """The records of lexivane-cli analyze --format jsonl ARGS."""
    done = subprocess.run([cli, "analyze", "--format", "jsonl", *map(str, args)], capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr.decode()
    return [json.loads(line) for line in done.stdout.splitlines()]


WORDS = ("the a an of cat dog sat ran quickly beautiful extraordinarily government was were is being "
         "taken given seen children geese mice analysed colour Mr. Dr. 1990s 50% don't isn't "
         "well-known naïve café über Straße 東京 — “quoted” 'single' e.g. U.S.A. etc.").split()


def generated_texts(count, seed=7):
    """`count` texts of random words, sentences, line breaks of every kind
    and marks, named t0000.txt ... so that file-name order is their order."""
    rng = random.Random(seed)
    texts = {}
    for n in range(count):
        parts = []
        for _ in range(rng.randint(0, 60)):
            sentence = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 25)))
            parts.append(sentence.capitalize() + rng.choice([".", "!", "?", ";", "", "..."]))
            parts.append(rng.choice([" ", "\n", "\r\n", "\r", "\n\n", "\t"]))
        text = "".join(parts)
        if n % 17 == 0:
            text = "\ufeff" + text  # a byte-order mark, dropped as from a file
        if n % 23 == 0:
            text += "\x00 after a NUL nothing counts"
        texts[f"t{n:04d}.txt"] = text
    texts["t9998.txt"] = ""
    texts["t9999.txt"] = "\n\n\r\n"
    return texts
