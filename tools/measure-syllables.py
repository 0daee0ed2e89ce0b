#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures syllable counting against pronouncing dictionaries.

Needs: python3, a built lexivane-cli, the Debian packages festlex-cmu (for the
held-out words of tools/gen-syllables.py) and pocketsphinx-en-us (a newer CMU
dictionary, used as an independent reference for running text).

  tools/measure-syllables.py build/bin/lexivane-cli [TEXT...]

1. Letter rules alone on the held-out tenth of the dictionary (words the rules
   never saw while they were learnt): share of exact counts.
2. For each TEXT (plain English prose): every word the newer dictionary knows,
   weighted by how often it occurs, counted with the dictionary and with the
   rules alone: share of exact counts, and the most frequent misses.
"""
import collections
import os
import re
import subprocess
import sys

REFERENCE = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"
VOWELS = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW"}


def count(cli, words, rules_only):
    args = [cli, "syllables"] + (["--rules-only"] if rules_only else [])
    out = subprocess.run(args, input="\n".join(words) + "\n", capture_output=True, text=True,
                         check=True).stdout
    return {w: int(n) for w, n in (line.split("\t") for line in out.splitlines())}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    held = subprocess.run([sys.executable, os.path.join(here, "gen-syllables.py"), "--held-out"],
                          capture_output=True, text=True, check=True).stdout
    gold = {w: int(n) for w, n in (line.split("\t") for line in held.splitlines())}
    ours = count(cli, list(gold), True)
    exact = sum(1 for w in gold if ours[w] == gold[w])
    print(f"letter rules on {len(gold)} held-out dictionary words: {exact / len(gold):.4f} exact")

    reference = {}
    with open(REFERENCE, encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if parts and "(" not in parts[0]:
                reference[parts[0]] = sum(1 for p in parts[1:] if p in VOWELS)
    for path in sys.argv[2:]:
        with open(path, encoding="latin-1") as f:
            forms = collections.Counter(re.findall(r"[A-Za-z]+(?:'[A-Za-z]+)?", f.read()))
        words = [w for w in forms if w.lower() in reference]
        total = sum(forms[w] for w in words)
        for rules_only in (False, True):
            counted = count(cli, words, rules_only)
            misses = collections.Counter({(w, counted[w], reference[w.lower()]): forms[w]
                                          for w in words if counted[w] != reference[w.lower()]})
            good = total - sum(misses.values())
            label = "rules alone" if rules_only else "dictionary"
            print(f"{path}: {total} running words, {label}: {good / total:.4f} exact; "
                  f"most frequent misses {misses.most_common(8)}")


if __name__ == "__main__":
    main()
