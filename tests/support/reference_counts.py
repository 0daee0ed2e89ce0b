# An independent, byte-level rendering of the token stages (GBK bytes in,
# token and type counts, TTR and STTR out), written the slow and obvious way,
# compared with lexivane-cli analyze on random texts.
# Usage: reference_counts.py LEXIVANE_CLI FOLDER SEED; prints "bad N".
import sys, random, subprocess, os
FW = [(b"\xA1\xAA\xA1\xAA", b" --- "), (b"\xA3\xBB", b";"), (b"\xA3\xBA", b":"), (b"\xA1\xAE", b"'"), (b"\xA1\xB0", b'"'),
      (b"\xA1\xB1", b'"'), (b"\xA1\xAF", b"'"), (b"\xA3\xAC", b","), (b"\xA1\xA3", b"."), (b"\xA3\xBF", b"?"),
      (b"\xA1\xA2", b","), (b"\xA3\xA1", b"!"), (b"\xA3\xA8", b" ( "), (b"\xA3\xA9", b" ) "), (b"\xA1\xBE", b" [ "), (b"\xA1\xBF", b" ] ")]
def gbk_replace(data, a, b):
    out = bytearray(); i = 0
    while i < len(data):
        if data[i] >= 0x81 and i + 1 < len(data):  # a double-byte character
            if data[i:i+len(a)] == a:
                out += b; i += len(a); continue
            out += data[i:i+2]; i += 2; continue
        if data[i:i+len(a)] == a:
            out += b; i += len(a); continue
        out.append(data[i]); i += 1
    return bytes(out)
def normalise(raw):
    raw = raw.split(b"\0")[0]
    lines = raw.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    if raw.endswith((b"\n", b"\r")): lines = lines[:-1]
    t = b"".join(l + b"\r\n" for l in lines) if raw else b""
    for a, b in FW: t = gbk_replace(t, a, b)
    u = t.decode("gbk", errors="replace")
    t = "".join(" " if ord(c) > 0x80 else c for c in u).encode("latin-1")
    for a, b in [(b"'s", b" _s"), (b"'d", b" _d"), (b"'m", b" am"), (b"'ll", b" will"), (b"'ve", b" have"),
                 (b"won't", b"will not"), (b"can't", b"can not"), (b"n't", b" not")]:
        t = t.replace(a, b)
    t = bytes(0x20 if c in b".|,?!;:\"()'" else c for c in t).strip(bytes(range(0, 33)))
    t = t.replace(b"_s", b"'s").replace(b"_d", b"'d")
    while b"  " in t: t = t.replace(b"  ", b" ")
    return t
def tokens(t):
    out = []; cur = bytearray()
    for c in t:
        if c <= 0x20:
            if cur: out.append(bytes(cur)); cur = bytearray()
        else: cur.append(c)
    if cur: out.append(bytes(cur))
    return out
def key(tok): return bytes(c + 32 if 65 <= c <= 90 else c for c in tok)
def sttr(toks, n):
    if not toks: return 0.0
    ratios = []
    for s in range(0, len(toks), n):
        ch = toks[s:s+n]; ratios.append(len({key(x) for x in ch}) / len(ch))
    return sum(ratios) / len(ratios)
def fmt4(x):
    from decimal import Decimal, ROUND_HALF_UP
    return str(Decimal(x).quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP))
cli, folder, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
random.seed(seed)
pieces = [b"The", b"the", b"THE", b"cat", b"won't", b"Won't", b"CAN'T", b"can't", b"it's", b"I'm", b"they'll", b"we've",
          b"he'd", b"file_size", b"x_d", b"a|b", b"\xA3\xA8", b"\xA3\xA9", b"\xA1\xAA", b"\xD6\xD0\xCE\xC4", b"\xA1\xB0",
          b"\xA1\xB1", b"\xA1\xAE", b"\xA1\xAF", b"--", b"well-known", b"42", b"3.5", b"'maybe'", b".", b",", b"!", b"?",
          b" ", b" ", b" ", b"\r\n", b"\n", b"\t", b"\x01", b"don't", b"DON'T", b"Ma'am", b"o'clock", b"_s", b"[x]", b"&"]
os.makedirs(folder, exist_ok=True)
expected = {}
for k in range(60):
    n = random.choice([0, 1, 5, 50, 101, 300, 1200, 4001])
    data = b"".join(random.choice(pieces) + random.choice([b" ", b"", b"\r\n"]) for _ in range(n))
    if k % 7 == 3: data = data[:len(data)//2] + b"\0" + data[len(data)//2:]
    name = f"t{k:03d}.txt"
    open(os.path.join(folder, name), "wb").write(data)
    toks = tokens(normalise(data))
    types = len({key(t) for t in toks})
    expected[name] = (len(toks), types, fmt4(types / len(toks)) if toks else "0.0000", fmt4(sttr(toks, 100)))
out = subprocess.run([cli, "analyze", "--lists-dir", folder, folder], capture_output=True, env=dict(os.environ, LC_ALL="C")).stdout.decode()
bad = 0
for line in out.splitlines()[1:]:
    f = line.split("\t")
    got = (int(f[7]), int(f[8]), f[11], f[12])
    if got != expected[f[0]]:
        bad += 1; print("MISMATCH", f[0], got, expected[f[0]])
print("checked", len(out.splitlines()) - 1, "bad", bad)
