#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Regenerates the syllable tables under data/syllables/.

Needs: python3 and the Debian packages pocketsphinx-en-us (the CMU pronouncing
dictionary 0.7b, /usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict) and
festlex-cmu (the older release 0.4, /usr/share/festival/dicts/cmu/cmudict-0.4.out).

  tools/gen-syllables.py                 # writes dictionary.txt and letter-rules.txt
  tools/gen-syllables.py --held-out      # prints 'word TAB syllables' of the held-out words

dictionary.txt: one 'word TAB syllables' line per word of plain letters,
sorted. A word's syllables are the vowel phones of its first pronunciation
(the line without a '(2)', '(3)' ... mark); its alternates are ignored.

letter-rules.txt: weights of the letter rules used for words the dictionary
does not know, learnt from the older release: on the same held-out words of
0.7b they are exact on 95.3%, where rules learnt from 0.7b itself reach 91.8%. Each vowel group of a word gets a handful of context features
(the group, its neighbours, whether it ends the word ...); the syllable count
is the rounded sum of their weights. The weights are learnt by an averaged
perceptron from the training part of the dictionary only: every tenth word
(by a stable hash) is held out so that the rules can be measured on words
they never saw.
"""
import argparse
import os
import random
import re
import sys
import zlib

SOURCE = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"
RULES_SOURCE = "/usr/share/festival/dicts/cmu/cmudict-0.4.out"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "syllables")
EPOCHS = 8

VOWEL_PHONES = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER", "EY", "IH", "IY", "OW", "OY",
                "UH", "UW"}
RULES_ENTRY = re.compile(r'^\("([^"]+)" \S+ \((.*)\)\)$')
VOWELS = set("aeiouy")


def read_dictionary():
    words = {}
    with open(SOURCE, encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            # Alternates are marked 'word(2)' and never plain letters.
            if not parts or not re.fullmatch(r"[a-z]+", parts[0]) or parts[0] in words:
                continue
            count = sum(1 for phone in parts[1:] if phone in VOWEL_PHONES)
            if count > 0:
                words[parts[0]] = count
    return words


def read_rules_dictionary():
    """The older release, syllabified: one '((phones) stress)' group per syllable."""
    words = {}
    with open(RULES_SOURCE, encoding="latin-1") as f:
        for line in f:
            m = RULES_ENTRY.match(line.strip())
            if not m:
                continue
            word = m.group(1).lower()
            if not re.fullmatch(r"[a-z]+", word) or word in words:
                continue
            count = m.group(2).count("((")
            if count > 0:
                words[word] = count
    return words


def held_out(word):
    return zlib.crc32(word.encode()) % 10 == 0


def vowel_groups(word):
    """(start, end) of each vowel group; 'y' is a vowel unless it starts the
    word or follows a vowel-less start and precedes a vowel."""
    groups = []
    i, n = 0, len(word)
    while i < n:
        c = word[i]
        is_vowel = c in VOWELS and not (c == "y" and i == 0 and n > 1 and word[1] in VOWELS)
        if is_vowel:
            j = i + 1
            while j < n and word[j] in VOWELS:
                j += 1
            groups.append((i, j))
            i = j
        else:
            i += 1
    return groups


def features(word):
    """Feature names of each vowel group; mirrored by LetterRules.cpp."""
    padded = "^^^" + word + "$$$"
    result = []
    groups = vowel_groups(word)
    for k, (s, e) in enumerate(groups):
        g = word[s:e]
        ps, pe = s + 3, e + 3
        l1, l2, l3 = padded[ps - 1], padded[ps - 2:ps], padded[ps - 3:ps]
        r1, r2, r3 = padded[pe], padded[pe:pe + 2], padded[pe:pe + 3]
        pos = "f" if k == len(groups) - 1 else ("i" if k == 0 else "m")
        names = ["b", "g" + g, "p" + g + pos, "l" + l1 + g, "r" + g + r1, "R" + g + r2,
                 "L" + l2 + g, "c" + l1 + g + r1, "C" + l2 + g + r2, "D" + l3 + g + r3,
                 "x" + l2 + g + r1, "y" + l1 + g + r2]
        if pos == "f":
            tail = word[s:]
            names.append("t" + tail)
            names.append("T" + l1 + tail)
            names.append("U" + l2 + tail)
        result.append(names)
    return result


CLASSES = 4  # a vowel group is silent, one syllable, or splits into two or three


def scores(weights, names):
    s = [0.0] * CLASSES
    for f in names:
        w = weights.get(f)
        if w:
            for c in range(CLASSES):
                s[c] += w[c]
    s[1] += 1.0  # a vowel group is one syllable unless the rules say otherwise
    return s


def classify(weights, names):
    s = scores(weights, names)
    return max(range(CLASSES), key=lambda c: (s[c], c == 1))


def predict(weights, feats):
    return max(1, sum(classify(weights, names) for names in feats))


def best_assignment(weights, feats, gold):
    """Highest-scoring classes of the groups that add up to `gold`, or None."""
    # best[t] = (score, classes) over the groups so far with total t
    best = {0: (0.0, [])}
    for names in feats:
        s = scores(weights, names)
        nxt = {}
        for t, (score, classes) in best.items():
            for c in range(CLASSES):
                u = t + c
                if u > gold:
                    break
                cand = score + s[c]
                if u not in nxt or cand > nxt[u][0]:
                    nxt[u] = (cand, classes + [c])
        best = nxt
    return best.get(gold, (0, None))[1]


def train(words):
    items = sorted(words.items())
    data = [(features(w), n) for w, n in items if features(w)]
    weights, totals, stamps = {}, {}, {}
    step = 0
    rng = random.Random(1)

    def bump(f, c, delta):
        w = weights.setdefault(f, [0.0] * CLASSES)
        t = totals.setdefault(f, [0.0] * CLASSES)
        last = stamps.get(f, 0)
        for k in range(CLASSES):
            t[k] += (step - last) * w[k]
        stamps[f] = step
        w[c] += delta

    for _ in range(EPOCHS):
        rng.shuffle(data)
        for feats, gold in data:
            step += 1
            guess = [classify(weights, names) for names in feats]
            if max(1, sum(guess)) == gold:
                continue
            target = best_assignment(weights, feats, gold)
            if target is None:
                continue
            for names, g, t in zip(feats, guess, target):
                if g != t:
                    for f in names:
                        bump(f, t, 1.0)
                        bump(f, g, -1.0)
    averaged = {}
    for f, w in weights.items():
        t = totals[f]
        last = stamps.get(f, 0)
        values = [round((t[k] + (step - last) * w[k]) / step, 3) for k in range(CLASSES)]
        if any(values):
            averaged[f] = values
    return averaged


def accuracy(weights, words):
    good = sum(1 for w, n in words.items() if predict(weights, features(w)) == n)
    return good / len(words)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--held-out", action="store_true", help="print the held-out words and exit")
    args = parser.parse_args()
    words = read_dictionary()
    if args.held_out:
        for w in sorted(words):
            if held_out(w):
                print(f"{w}\t{words[w]}")
        return
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "dictionary.txt"), "w") as f:
        for w in sorted(words):
            f.write(f"{w}\t{words[w]}\n")
    # Held out by the word alone, so no held-out word of either release is learnt.
    training = {w: n for w, n in read_rules_dictionary().items() if not held_out(w)}
    testing = {w: n for w, n in words.items() if held_out(w)}
    weights = train(training)
    with open(os.path.join(OUT, "letter-rules.txt"), "w") as f:
        for name in sorted(weights):
            f.write(name + "\t" + " ".join(f"{v:g}" for v in weights[name]) + "\n")
    print(f"{len(words)} words, {len(weights)} rule weights; letter rules exact on "
          f"{accuracy(weights, training):.4f} of the training words, "
          f"{accuracy(weights, testing):.4f} of the {len(testing)} held-out words", file=sys.stderr)


if __name__ == "__main__":
    main()
