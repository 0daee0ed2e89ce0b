# An independent rendering of MSTTR, MATTR, MTLD and HD-D, written the slow
# and obvious way with exact fractions and binomial coefficients, for random
# token lists in mixed letter case.
# Usage: reference_diversity.py SEED COUNT; prints one list a line:
#   window TAB segment TAB tokens TAB msttr TAB mattr TAB mtld TAB hdd
# with "-" for an undefined value and floats as repr.
import sys, random
from fractions import Fraction
from math import comb

def ttr(tokens):
    return Fraction(len(set(tokens)), len(tokens))

def msttr(tokens, segment):
    full = len(tokens) // segment
    if full == 0: return None
    return sum(ttr(tokens[s*segment:(s+1)*segment]) for s in range(full)) / full

def mattr(tokens, window):
    if len(tokens) < window: return None
    starts = range(len(tokens) - window + 1)
    return sum(ttr(tokens[i:i+window]) for i in starts) / len(starts)

def mtld_direction(tokens):
    factors = Fraction(0); current = []
    for t in tokens:
        current.append(t)
        if ttr(current) < Fraction(72, 100):
            factors += 1; current = []
    if current:
        factors += (1 - ttr(current)) / (1 - Fraction(72, 100))
    return None if factors == 0 else Fraction(len(tokens)) / factors

def mtld(tokens):
    forward, reverse = mtld_direction(tokens), mtld_direction(tokens[::-1])
    if forward is None or reverse is None: return None
    return (forward + reverse) / 2

def hdd(tokens):
    n = len(tokens)
    if n < 42: return None
    counts = {}
    for t in tokens: counts[t] = counts.get(t, 0) + 1
    return sum(1 - Fraction(comb(n - f, 42), comb(n, 42)) for f in counts.values())

def show(value):
    return "-" if value is None else repr(float(value))

def random_case(word, rng):
    return "".join(c.upper() if rng.random() < 0.3 else c for c in word)

def main():
    rng = random.Random(int(sys.argv[1]))
    for _ in range(int(sys.argv[2])):
        vocabulary = ["w" + chr(ord("a") + i % 26) * (1 + i // 26) for i in range(rng.randint(1, 90))]
        n = rng.choice([0, 1, 2, 41, 42, 43, rng.randint(0, 500)])
        # Skewed draws, as in prose: a few types are frequent.
        words = [vocabulary[int(len(vocabulary) * rng.random() ** 2)] for _ in range(n)]
        shown = [random_case(w, rng) for w in words]
        keys = [w.lower() for w in words]
        window, segment = rng.randint(1, 60), rng.randint(1, 120)
        values = [msttr(keys, segment), mattr(keys, window), mtld(keys), hdd(keys)]
        print("\t".join([str(window), str(segment), " ".join(shown)] + [show(v) for v in values]))

main()
