#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Fits the difficulty estimate and writes data/estimate/difficulty-model.txt.

    tools/fit-difficulty-model.py [--cli build/bin/lexivane-cli] [-o FILE] [--check] CORPUS

CORPUS holds ele/, int/ and adv/ with the three versions of each article
(OneStopEnglish). Features are chosen by cross-validation grouped by article:
every subset of at most MAX_FEATURES candidates is scored by the share of an
article's version pairs it orders by level out of fold (then by rank
correlation with the level); a larger subset is taken only when it orders
more pairs than the best smaller one. The weights order the versions of each
article (pairwise logistic regression); the grade scale is placed afterwards,
by matching the mean and spread of the Flesch-Kincaid grade on the fitting
texts, which does not change the order. A second run writes the same bytes.
--check compares with the file instead of writing it (exit 1 when they differ).
"""
import argparse
import itertools
import os
import sys

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import difficulty_fit as fit  # noqa: E402

MAX_FEATURES = 4
# The date of the fit, written into the model; change it when refitting.
FIT_DATE = "2026-12-17"
CORPUS_NOTE = ("OneStopEnglish (567 news texts, 189 articles at three levels, CC BY-SA 4.0; "
               "Vajjala & Lucic 2018)")


def choose(values, names, levels, articles, folds):
    best_by_size = []
    for size in range(1, MAX_FEATURES + 1):
        best = None
        for columns in itertools.combinations(range(len(names)), size):
            if numpy.isnan(values[:, columns]).any():
                continue
            score = fit.cross_validated(values, list(columns), levels, articles, folds)
            figures = (fit.pair_order(score, levels, articles), fit.spearman(score, levels))
            if best is None or figures > best[0]:
                best = (figures, list(columns))
        best_by_size.append(best)
    chosen = best_by_size[0]
    for candidate in best_by_size[1:]:
        if candidate[0][0] > chosen[0][0]:
            chosen = candidate
    return chosen


def model_text(values, names, grades, levels, articles, chosen):
    (order, rho), columns = chosen
    x = values[:, columns]
    mean, scale = fit.standardise(x)
    z = (x - mean) / scale
    w = fit.fit_order(z, fit.version_pairs(range(len(levels)), levels, articles))
    score = z @ w
    grade_mean = float(grades.mean())
    grade_scale = float(grades.std() / score.std())
    lines = [
        "# Lexivane difficulty estimate: made by tools/fit-difficulty-model.py, do not edit.",
        "# grade = grade_mean + grade_scale * sum(weight * (value - mean) / scale)",
        f"corpus {CORPUS_NOTE}",
        f"date {FIT_DATE}",
        f"texts {len(levels)}",
        "objective order of the versions of each article (pairwise logistic regression)",
        "calibration mean and spread of the Flesch-Kincaid grade on the fitting texts",
        f"cv_folds {fit.FOLDS} by article",
        f"cv_pair_order {order:.4f}",
        f"cv_spearman {rho:.4f}",
        f"grade_mean {grade_mean:.6f}",
        f"grade_scale {grade_scale:.6f}",
    ]
    for k, column in enumerate(columns):
        lines.append(f"feature {names[column]} mean {mean[k]:.6f} scale {scale[k]:.6f} weight {w[k]:.6f}")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("corpus")
    parser.add_argument("--cli", default=os.path.join(here, "build", "bin", "lexivane-cli"))
    parser.add_argument("-o", "--output", default=os.path.join(here, "data", "estimate", "difficulty-model.txt"))
    parser.add_argument("--check", action="store_true", help="compare with the output file, write nothing")
    args = parser.parse_args()

    values, names, grades, levels, articles = fit.load(args.corpus, args.cli)
    folds = fit.folds_of(articles)
    chosen = choose(values, names, levels, articles, folds)
    text = model_text(values, names, grades, levels, articles, chosen)
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as shipped:
                same = shipped.read() == text
        except OSError as error:
            raise SystemExit(f"{args.output}: {error.strerror}")
        print(f"{args.output}: {'reproduced' if same else 'DIFFERS from a new fit'}")
        return 0 if same else 1
    temporary = args.output + ".tmp"
    try:
        with open(temporary, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        os.replace(temporary, args.output)
    except OSError as error:
        raise SystemExit(f"{args.output}: cannot write: {error.strerror}")
    print(f"{args.output}: {', '.join(names[c] for c in chosen[1])}; "
          f"cross-validated pair order {chosen[0][0]:.4f}, Spearman {chosen[0][1]:.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
