#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Rebuilds data/word-bands from the published list files.

    tools/gen-word-bands.py NGSL_1.2_stats.csv NAWL_FILE

NGSL_1.2_stats.csv is the New General Service List 1.2 as its authors publish
it (columns Lemma, SFI Rank, ...): its 2,809 ranked headwords are written in
rank order to ngsl-1.2.txt, its unranked supplementary words (rank 0: days,
months, number words) to ngsl-1.2-supplementary.txt. A spreadsheet export
spells "true" and "false" as TRUE and FALSE; every word is lower-cased.
NAWL_FILE is the New Academic Word List: a stats csv (headword in the first
column) or a JSON object whose keys are the headwords; they are written
sorted to nawl.txt. The script stops unless the NGSL ranks run 1..2809 with
no gap and no word twice."""
import csv
import json
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "word-bands"


def ngsl(path):
    ranked, supplementary = {}, []
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = csv.reader(f)
        next(rows)
        for row in rows:
            if not row or not row[0].strip():
                continue
            word, rank = row[0].strip().lower(), int(row[1] or 0)
            if rank == 0:
                supplementary.append(word)
            elif rank in ranked:
                sys.exit(f"{path}: rank {rank} twice")
            else:
                ranked[rank] = word
    if sorted(ranked) != list(range(1, 2810)):
        sys.exit(f"{path}: {len(ranked)} ranked headwords, expected ranks 1..2809")
    words = [ranked[r] for r in range(1, 2810)]
    if len(set(words)) != len(words):
        sys.exit(f"{path}: a headword twice")
    return words, supplementary


def nawl(path):
    text = pathlib.Path(path).read_text(encoding="utf-8-sig")
    if text.lstrip().startswith("{"):
        words = list(json.loads(text))
    else:
        rows = list(csv.reader(text.splitlines()))
        words = [row[0] for row in rows[1:] if row and row[0].strip()]
    return sorted({w.strip().lower() for w in words})


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ranked, supplementary = ngsl(sys.argv[1])
    academic = nawl(sys.argv[2])
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "ngsl-1.2.txt").write_text("\n".join(ranked) + "\n", encoding="utf-8")
    (OUT / "ngsl-1.2-supplementary.txt").write_text("\n".join(supplementary) + "\n", encoding="utf-8")
    (OUT / "nawl.txt").write_text("\n".join(academic) + "\n", encoding="utf-8")
    print(f"{len(ranked)} NGSL headwords, {len(supplementary)} supplementary, {len(academic)} NAWL headwords",
          file=sys.stderr)


main()
