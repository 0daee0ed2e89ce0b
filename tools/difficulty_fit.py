# SPDX-License-Identifier: MIT
"""Shared parts of the difficulty model's fitting and evaluation scripts.

Feature values come from `lexivane-cli stats --features`, so that the model
is fitted on exactly what the program computes. A text's article is its file
name before "-ele", "-int" or "-adv"; the three versions of an article always
fall in the same cross-validation fold.
"""
import itertools
import os
import re
import subprocess

import numpy

LEVELS = ("ele", "int", "adv")
FOLDS = 10
RIDGE = 0.01  # keeps the pairwise fit finite when a feature orders every pair


def corpus_files(corpus):
    """(path, article, level) of every text, level 0..2, in a fixed order."""
    files = []
    for level, name in enumerate(LEVELS):
        folder = os.path.join(corpus, name)
        for entry in sorted(os.listdir(folder)):
            match = re.match(r"(.*)-(ele|int|adv)\.txt$", entry)
            if match and match.group(2) == name:
                files.append((os.path.join(folder, entry), match.group(1), level))
    if not files:
        raise SystemExit(f"{corpus}: no texts in ele/, int/, adv/")
    return files


def run_cli(cli, arguments):
    environment = dict(os.environ, LC_ALL="C")
    done = subprocess.run([cli] + arguments, capture_output=True, text=True, env=environment)
    if done.returncode != 0:
        raise SystemExit(f"{cli} {arguments[0]} failed: {done.stderr.strip()}")
    return done.stdout


def table(cli, command, paths):
    """The rows of a tab-separated `lexivane-cli stats` table, by path."""
    lines = run_cli(cli, command + paths).splitlines()
    header = lines[0].split("\t")
    rows = {}
    for line in lines[1:]:
        cells = line.split("\t")
        rows[cells[0]] = cells[1:]
    return header[1:], rows


def load(corpus, cli):
    """Features (texts x features), their names, the Flesch-Kincaid grades,
    the levels and the articles of the corpus."""
    files = corpus_files(corpus)
    paths = [path for path, _, _ in files]
    names, features = table(cli, ["stats", "--features"], paths)
    _, statistics = table(cli, ["stats"], paths)
    values = numpy.array([[float(cell) if cell else numpy.nan for cell in features[p]] for p in paths])
    grades = numpy.array([float(statistics[p][9]) for p in paths])
    levels = numpy.array([level for _, _, level in files])
    articles = [article for _, article, _ in files]
    return values, names, grades, levels, articles


def folds_of(articles):
    """Fold of each text: its article's place in name order, modulo FOLDS."""
    order = {article: i for i, article in enumerate(sorted(set(articles)))}
    return numpy.array([order[a] % FOLDS for a in articles])


def version_pairs(indices, levels, articles):
    """(easier, harder) text pairs of one article, over the given texts."""
    by_article = {}
    for i in indices:
        by_article.setdefault(articles[i], []).append(i)
    pairs = []
    for article in sorted(by_article):
        texts = sorted(by_article[article], key=lambda i: levels[i])
        for a, b in itertools.combinations(texts, 2):
            if levels[a] < levels[b]:
                pairs.append((a, b))
    return pairs


def fit_order(z, pairs):
    """Weights w such that w.z orders the pairs: logistic regression on the
    differences of the harder and the easier version (Newton's method)."""
    d = numpy.array([z[b] - z[a] for a, b in pairs])
    w = numpy.zeros(z.shape[1])
    for _ in range(100):
        p = 1.0 / (1.0 + numpy.exp(-(d @ w)))
        gradient = d.T @ (1.0 - p) - RIDGE * w
        hessian = (d * (p * (1.0 - p))[:, None]).T @ d + RIDGE * numpy.eye(len(w))
        step = numpy.linalg.solve(hessian, gradient)
        w = w + step
        if numpy.max(numpy.abs(step)) < 1e-12:
            break
    return w


def standardise(values):
    mean = values.mean(axis=0)
    scale = values.std(axis=0)
    return mean, scale


def pair_order(score, levels, articles):
    """Share of an article's version pairs that the score orders by level; a tie counts half."""
    pairs = version_pairs(range(len(score)), levels, articles)
    right = sum(1.0 if score[b] > score[a] else 0.5 if score[b] == score[a] else 0.0 for a, b in pairs)
    return right / len(pairs)


def ranks(values):
    """Ranks from 1, ties given their mean rank."""
    order = numpy.argsort(values, kind="stable")
    result = numpy.empty(len(values))
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        result[order[i:j + 1]] = (i + j) / 2.0 + 1.0
        i = j + 1
    return result


def spearman(score, levels):
    return float(numpy.corrcoef(ranks(score), ranks(levels.astype(float)))[0, 1])


def cross_validated(values, columns, levels, articles, folds):
    """Out-of-fold scores of a model of the given feature columns."""
    score = numpy.zeros(len(levels))
    for fold in range(FOLDS):
        train = numpy.where(folds != fold)[0]
        test = numpy.where(folds == fold)[0]
        x = values[:, columns]
        mean, scale = standardise(x[train])
        z = (x - mean) / scale
        w = fit_order(z, version_pairs(train, levels, articles))
        score[test] = z[test] @ w
    return score
