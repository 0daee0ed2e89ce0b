# An independent rendering of the classic lexical diversity indices, written
# the slow and obvious way: counts and Yule's K and MTLD-MA with exact
# fractions, the logarithms from the exact counts.
# Usage: reference_classic.py SEED COUNT; prints one list a line:
#   tokens TAB root_ttr TAB cttr TAB herdan_c TAB uber TAB summer TAB yule_k
#   TAB maas_a TAB maas_lgv0 TAB mtld_ma
# with "-" for an undefined value and floats as repr.
import sys, random
from fractions import Fraction
from math import log, log10, sqrt

def mtld_ma(tokens):
    lengths = []
    for start in range(len(tokens)):
        length = None
        for end in range(start + 1, len(tokens) + 1):
            part = tokens[start:end]
            if Fraction(len(set(part)), len(part)) < Fraction(72, 100):
                length = len(part)
                break
        if length is None:
            break
        if length >= 9:
            lengths.append(length)
    return Fraction(sum(lengths), len(lengths)) if lengths else None

def indices(tokens):
    n, v = len(tokens), len(set(tokens))
    counts = {}
    for t in tokens: counts[t] = counts.get(t, 0) + 1
    root = cttr = herdan = uber = summer = yule = maas_a = lgv0 = None
    if n >= 1:
        root = v / sqrt(n)
        cttr = v / sqrt(2 * n)
        yule = 10000 * Fraction(sum(f * f for f in counts.values()) - n, n * n)
    if n >= 2:
        herdan = log(v) / log(n)
        if v >= 2 and n != 10:
            summer = log10(log10(v)) / log10(log10(n))
        if v < n:
            uber = log10(n) ** 2 / (log10(n) - log10(v))
            maas_a = sqrt((log10(n) - log10(v)) / log10(n) ** 2)
            lgv0 = log10(v) / sqrt(1 - (log10(v) / log10(n)) ** 2)
    return [root, cttr, herdan, uber, summer, yule, maas_a, lgv0, mtld_ma(tokens)]

def show(value):
    return "-" if value is None else repr(float(value))

def main():
    rng = random.Random(int(sys.argv[1]))
    for _ in range(int(sys.argv[2])):
        vocabulary = ["w" + chr(ord("a") + i % 26) * (1 + i // 26) for i in range(rng.randint(1, 90))]
        n = rng.choice([0, 1, 2, 9, 10, 11, rng.randint(0, 400)])
        words = [vocabulary[int(len(vocabulary) * rng.random() ** 2)] for _ in range(n)]
        shown = ["".join(c.upper() if rng.random() < 0.3 else c for c in w) for w in words]
        keys = [w.lower() for w in words]
        print("\t".join([" ".join(shown)] + [show(x) for x in indices(keys)]))

main()
