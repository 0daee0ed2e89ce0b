#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints the mean sophistication and density figures of each OneStopEnglish
level (ele, int, adv), to check that they order the levels as expected:
simpler texts have more 1k tokens and fewer off-list ones.

    tools/onestop-sophistication.py [LEXIVANE_CLI [ONESTOP_DIR]]

LEXIVANE_CLI defaults to build/bin/lexivane-cli, ONESTOP_DIR to
../shared/eval/onestop (folders ele, int, adv of .txt files)."""
import json
import pathlib
import statistics
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
KEYS = ["band_1k", "band_2k", "band_3k", "band_academic", "band_off_list", "band_names", "sophisticated_types",
        "mean_log_frequency", "frequency_coverage", "lexical_density"]


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build" / "bin" / "lexivane-cli")
    corpus = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else ROOT.parent / "shared" / "eval" / "onestop")
    print("level\ttexts\t" + "\t".join(KEYS))
    means = {}
    for level in ("ele", "int", "adv"):
        folder = corpus / level
        if not folder.is_dir():
            sys.exit(f"{folder}: no such folder")
        out = subprocess.run([cli, "analyze", "--format", "jsonl", str(folder)], check=True, capture_output=True,
                             text=True).stdout
        records = [json.loads(line) for line in out.splitlines() if line.strip()]
        means[level] = {key: statistics.fmean(r[key] for r in records if r[key] is not None) for key in KEYS}
        print(f"{level}\t{len(records)}\t" + "\t".join(f"{means[level][key]:.4f}" for key in KEYS))
    ordered = (means["ele"]["band_1k"] > means["int"]["band_1k"] > means["adv"]["band_1k"]
               and means["ele"]["band_off_list"] < means["int"]["band_off_list"] < means["adv"]["band_off_list"])
    print("order as expected (band_1k falls, band_off_list rises):", "yes" if ordered else "NO")
    return 0 if ordered else 1


sys.exit(main())
