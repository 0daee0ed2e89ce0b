# SPDX-License-Identifier: MIT
# The module's records are those of lexivane-cli analyze --format jsonl.
import os
import pathlib
import shutil

import pandas
import pytest

import lexivane
from conftest import SAMPLES, generated_texts, run_cli


def test_paths_give_the_cli_records(cli, tmp_path):
    sample = SAMPLES / "gettysburg-address.txt"
    cases = [
        [SAMPLES],
        [sample, SAMPLES / "study-notes.txt"],
        [pathlib.Path(os.path.relpath(sample))],
        [SAMPLES / "constitution-preamble.txt", SAMPLES],  # a file listed twice counts once
    ]
    for paths in cases:
        assert lexivane.analyze(paths=paths) == run_cli(cli, *paths), paths
    assert lexivane.analyze(paths=str(sample), basis=200, mattr_window=10) == run_cli(
        cli, "--basis", "200", "--mattr-window", "10", sample)


def test_texts_give_the_records_of_the_same_text_files(cli, tmp_path):
    texts = generated_texts(300)
    for name, text in texts.items():
        (tmp_path / name).write_bytes(text.encode("utf-8"))
    expected = run_cli(cli, tmp_path)
    assert [r["file"] for r in expected] == list(texts)
    for jobs in (1, 2):
        records = lexivane.analyze(texts=texts, jobs=jobs)
        assert len(records) == len(expected)
        for got, want in zip(records, expected):
            assert got["path"] == got["file"]
            assert {**got, "path": want["path"]} == want, got["file"]


def test_a_list_of_texts_is_named_by_position_and_keeps_its_order():
    texts = ["Third one here.", "", "First? Yes."]
    records = lexivane.analyze(texts=texts)
    assert [r["file"] for r in records] == ["0", "1", "2"]
    by_id = lexivane.analyze(texts={"0": texts[0], "1": texts[1], "2": texts[2]})
    assert records == by_id


def test_dataframe_has_the_columns_and_dtypes_of_the_csv(cli, tmp_path):
    # A missing file kept going gives a row of empty values, as in the csv.
    missing = tmp_path / "missing.txt"
    csv = tmp_path / "out.csv"
    import subprocess
    subprocess.run([cli, "analyze", "--format", "csv", "--keep-going", "-o", csv, SAMPLES, missing], check=False)
    expected = pandas.read_csv(csv)
    frame = lexivane.analyze(paths=[SAMPLES, missing], keep_going=True, as_dataframe=True)
    assert list(frame.columns) == list(expected.columns)
    assert frame.dtypes.to_dict() == expected.dtypes.to_dict()
    pandas.testing.assert_frame_equal(frame, expected)
    assert lexivane.to_pandas(lexivane.analyze(paths=[SAMPLES])).shape == (4, len(expected.columns))


def test_explain_lemma_and_syllables(cli):
    import json
    import subprocess
    sample = SAMPLES / "gettysburg-address.txt"
    done = subprocess.run([cli, "explain", "--format", "jsonl", "--top", "3", sample],
                          capture_output=True, check=True)
    lines = [json.loads(line) for line in done.stdout.splitlines()]
    from_path = lexivane.explain(sample, top=3)
    assert from_path == {"sentences": lines[:-1], "summary": lines[-1]["summary"]}
    assert lexivane.explain(sample.read_text(encoding="utf-8"), top=3) == from_path

    words = ["geese", "running", "children", "beautiful", "don't", "1990s", "café", ""]
    lemmas = subprocess.run([cli, "lemma"], input="\n".join(words).encode() + b"\n",
                            capture_output=True, check=True).stdout.decode().splitlines()
    counts = subprocess.run([cli, "syllables"], input="\n".join(words).encode() + b"\n",
                            capture_output=True, check=True).stdout.decode().splitlines()
    assert [f"{w}\t{lexivane.lemma(w)}" for w in words] == lemmas
    assert [f"{w}\t{lexivane.syllables(w)}" for w in words] == counts
    assert lexivane.lemma("geese") == "goose"


def test_unicode_letters_give_the_cli_records_with_the_option(cli, tmp_path):
    text = "The caf\u00e9 was na\u00efve. The \ufb01rst CAF\u00c9!\n"
    (tmp_path / "u.txt").write_bytes(text.encode("utf-8"))
    kept = lexivane.analyze(paths=[tmp_path], unicode_letters=True)
    assert kept == run_cli(cli, "--unicode-letters", tmp_path)
    assert kept[0]["tokens"] == 7 and kept[0]["blanked_characters"] == 0
    assert lexivane.analyze(texts={"u.txt": text}, unicode_letters=True)[0]["tokens"] == 7
    # Off by default: each letter beyond ASCII is a blank, as before.
    assert lexivane.analyze(paths=[tmp_path]) == run_cli(cli, tmp_path)
    assert lexivane.analyze(texts={"u.txt": text})[0]["tokens"] == 8
    assert lexivane.explain(text, unicode_letters=True)["summary"] != lexivane.explain(text)["summary"]
