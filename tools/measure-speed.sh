#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints the speed of lexivane-cli analyze in MB/s per core (CPU time, user +
# sys, since wall time is noisy on a shared machine) on one 20 MB English text
# and on the same text as 5,000 files; the cost of both frequency lists; the
# gain of two worker threads on the 5,000 files (wall time), beside that of
# two processes on two halves; and the speed of `stats` beside GNU `style`
# (Debian `diction`) on the same file. Each figure is the best of ROUNDS runs.
# With UTF8_TEXT=FILE (such as the news-text benchmark file), also `analyze`
# of that file beside the same file with its characters beyond ASCII turned
# into ASCII ones, and GNU `style` on it; with UTF8_ONLY=1 as well, only those.
#   [ROUNDS=N] [UTF8_TEXT=FILE [UTF8_ONLY=1]] tools/measure-speed.sh [BUILD-DIR]    (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$(cd "${1:-$root/build}" && pwd)/bin/lexivane-cli"
[ -x "$cli" ] || { echo "no $cli: build lexivane-cli first" >&2; exit 1; }
command -v style >/dev/null || { echo "GNU style is missing: apt-get install diction" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ -z "${UTF8_ONLY:-}" ] || [ -z "${UTF8_TEXT:-}" ]; then
# English prose: the licence texts of the system and the test fixtures,
# repeated to 20 MB.
cat /usr/share/common-licenses/{GPL-3,LGPL-3,Apache-2.0,MPL-2.0,Artistic} "$root"/tests/data/sentences/*.txt \
    "$root"/tests/data/readability/{gettysburg,preacher}.txt >"$work/seed"
while [ "$(stat -c %s "$work/big.txt" 2>/dev/null || echo 0)" -lt 20000000 ]; do cat "$work/seed" >>"$work/big.txt"; done
truncate -s 20000000 "$work/big.txt"
mkdir "$work/many"
split -d -a 4 -n l/5000 --additional-suffix=.txt "$work/big.txt" "$work/many/part"
mkdir "$work/half1" "$work/half2"
for part in "$work"/many/part*; do
    number=${part##*/part}
    number=$((10#${number%.txt}))
    ln -s "$part" "$work/half$((number < 2500 ? 1 : 2))/"
done
mb=20
fi

# CPU seconds (user + sys) and wall seconds of a command, output discarded.
# The best of ROUNDS runs (default 3), since a shared machine only ever
# slows a run down: the least CPU time and, apart, the least wall time.
rounds=${ROUNDS:-3}
measure() {
    local best_cpu="" best_wall="" round
    for ((round = 0; round < rounds; ++round)); do
        /usr/bin/time -f "%U %S %e" -o "$work/time" "$@" >/dev/null 2>&1 || true
        read -r user sys wall <"$work/time"
        cpu=$(echo "$user + $sys" | bc -l)
        if [ -z "$best_cpu" ] || [ "$(echo "$cpu < $best_cpu" | bc -l)" = 1 ]; then best_cpu=$cpu; fi
        if [ -z "$best_wall" ] || [ "$(echo "$wall < $best_wall" | bc -l)" = 1 ]; then best_wall=$wall; fi
    done
    cpu=$best_cpu
    wall=$best_wall
}
# Two processes at once, each on half of the files: what the machine itself
# gives two workers.
halves='"$1" analyze -j 1 --lists-dir "$2" "$2/half1" & "$1" analyze -j 1 --lists-dir "$2" "$2/half2"; wait' 
rate() { printf '%.1f' "$(echo "$mb / $1" | bc -l)"; }

if [ -z "${UTF8_ONLY:-}" ] || [ -z "${UTF8_TEXT:-}" ]; then
measure "$cli" analyze -j 1 --lists-dir "$work" "$work/big.txt"
echo "analyze, one 20 MB text, no lists:         $(rate "$cpu") MB/s per core (CPU ${cpu}s)"
measure "$cli" analyze -j 1 --lists-dir "$work" "$work/many"
plainMany=$cpu
echo "analyze, 5,000 files, no lists:             $(rate "$cpu") MB/s per core (CPU ${cpu}s)"
oneWall=$wall
measure "$cli" analyze -j 1 --word-lists --lemma-lists --lists-dir "$work" "$work/many"
echo "analyze, 5,000 files, both lists:           $(rate "$cpu") MB/s per core (CPU ${cpu}s, $(printf '%.2f' "$(echo "$cpu / $plainMany" | bc -l)")x the time without lists)"
measure "$cli" analyze -j 2 --lists-dir "$work" "$work/many"
echo "analyze, 5,000 files, -j 2 against -j 1:    $(printf '%.2f' "$(echo "$oneWall / $wall" | bc -l)")x the throughput (wall ${wall}s against ${oneWall}s)"
measure bash -c "$halves" halves "$cli" "$work"
echo "  two processes on two halves against one:  $(printf '%.2f' "$(echo "$oneWall / $wall" | bc -l)")x (wall ${wall}s), the machine's own gain"

measure "$cli" stats "$work/big.txt"
statsCpu=$cpu
measure style "$work/big.txt"
echo "stats, one 20 MB text:                      $(rate "$statsCpu") MB/s (CPU ${statsCpu}s); GNU style $(rate "$cpu") MB/s; ratio $(printf '%.1f' "$(echo "$cpu / $statsCpu" | bc -l)")x"

fi

if [ -n "${UTF8_TEXT:-}" ]; then
    utf8mb=$(echo "$(stat -c %s "$UTF8_TEXT") / 1000000" | bc -l)
    # The same text in ASCII: typographic quotes and dashes as their ASCII
    # forms, every other character beyond ASCII a blank.
    /usr/bin/python3 -c '
import sys
t = open(sys.argv[1], encoding="utf-8").read()
t = t.translate({0x2018: "\x27", 0x2019: "\x27", 0x201C: "\x22", 0x201D: "\x22", 0x2013: "-", 0x2014: "-"})
open(sys.argv[2], "w", encoding="ascii").write("".join(c if ord(c) < 128 else " " for c in t))' "$UTF8_TEXT" "$work/ascii.txt"
    asciimb=$(echo "$(stat -c %s "$work/ascii.txt") / 1000000" | bc -l)
    measure "$cli" analyze -j 1 --lists-dir "$work" "$UTF8_TEXT"
    utf8Cpu=$cpu
    echo "analyze, $(printf '%.1f' "$utf8mb") MB UTF-8 text:            $(printf '%.1f' "$(echo "$utf8mb / $cpu" | bc -l)") MB/s per core (CPU ${cpu}s)"
    measure "$cli" analyze -j 1 --lists-dir "$work" "$work/ascii.txt"
    echo "  the same text in ASCII:                   $(printf '%.1f' "$(echo "$asciimb / $cpu" | bc -l)") MB/s per core (CPU ${cpu}s)"
    measure style "$UTF8_TEXT"
    echo "  GNU style on the UTF-8 text:              $(printf '%.1f' "$(echo "$utf8mb / $cpu" | bc -l)") MB/s (CPU ${cpu}s); analyze $(printf '%.1f' "$(echo "$cpu / $utf8Cpu" | bc -l)")x faster"
fi
