#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints how well the difficulty estimate and every classic formula order a
graded corpus (ele/, int/, adv/ versions of each article).

    tools/evaluate-difficulty.py [--cli build/bin/lexivane-cli] [--model FILE] CORPUS

For each score: the share of an article's version pairs it orders by level
(a tie counts half) and its Spearman rank correlation with the level. The
estimate is shown cross-validated (refitted on nine folds of articles and
scored on the tenth, with the model file's features) and as shipped (the
program's own estimated_grade, fitted on every text). The formulas are not
fitted, so their figures need no cross-validation.
"""
import argparse
import json
import os
import sys

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import difficulty_fit as fit  # noqa: E402

FORMULAS = [
    ("Flesch-Kincaid Grade", "grade_level"),
    ("Flesch Reading Ease (negated)", "text_difficulty"),
    ("SMOG", "smog"),
    ("Coleman-Liau", "coleman_liau"),
    ("ARI", "ari"),
    ("Gunning Fog", "gunning_fog"),
    ("Dale-Chall", "dale_chall"),
]


def model_features(path):
    with open(path, encoding="utf-8") as model:
        return [line.split()[1] for line in model if line.startswith("feature ")]


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("corpus")
    parser.add_argument("--cli", default=os.path.join(here, "build", "bin", "lexivane-cli"))
    parser.add_argument("--model", default=os.path.join(here, "data", "estimate", "difficulty-model.txt"))
    args = parser.parse_args()

    values, names, _, levels, articles = fit.load(args.corpus, args.cli)
    paths = [path for path, _, _ in fit.corpus_files(args.corpus)]
    records = {}
    for line in fit.run_cli(args.cli, ["analyze", "--format", "jsonl"] + paths).splitlines():
        record = json.loads(line)
        records[record["path"]] = record

    rows = []
    columns = [names.index(feature) for feature in model_features(args.model)]
    score = fit.cross_validated(values, columns, levels, articles, fit.folds_of(articles))
    rows.append(("Estimated Grade, cross-validated", score))
    shipped = numpy.array([records[p]["estimated_grade"] for p in paths], dtype=float)
    rows.append(("Estimated Grade, as shipped", shipped))
    for caption, key in FORMULAS:
        rows.append((caption, numpy.array([records[p][key] for p in paths], dtype=float)))

    print(f"{len(paths)} texts, {len(set(articles))} articles")
    print("| Score | Version pairs in order | Spearman with level |")
    print("|---|---|---|")
    for caption, score in rows:
        print(f"| {caption} | {100 * fit.pair_order(score, levels, articles):.1f}% | "
              f"{fit.spearman(score, levels):.3f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
