#!/bin/bash
# SPDX-License-Identifier: MIT
# Prints the speed of `lexivane-cli analyze -j 1` on one text in MB/s of CPU
# time (user + sys, the best of ROUNDS runs), without and with
# --unicode-letters, and how much slower the option makes it.
#   [ROUNDS=N] tools/measure-unicode-letters.sh TEXT [BUILD-DIR]    (default: build)
# TEXT: for instance the news-text benchmark file made by
#   /usr/bin/python3 ../shared/eval/onestop/make-bench-file.py ../shared/eval/onestop /tmp/news.txt
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
text="${1:?usage: measure-unicode-letters.sh TEXT [BUILD-DIR]}"
[ -r "$text" ] || { echo "cannot read $text" >&2; exit 1; }
cli="$(cd "${2:-$root/build}" && pwd)/bin/lexivane-cli"
[ -x "$cli" ] || { echo "no $cli: build lexivane-cli first" >&2; exit 1; }
rounds=${ROUNDS:-5}
bytes=$(stat -c %s "$text")

# The least CPU seconds of ROUNDS runs of analyze with the given options.
best_cpu() {
    local best="" t
    for _ in $(seq "$rounds"); do
        t=$( { /usr/bin/time -f '%U %S' "$cli" analyze -j 1 "$@" "$text" >/dev/null; } 2>&1 | tail -1 |
            awk '{ print $1 + $2 }')
        best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
    done
    echo "$best"
}

off=$(best_cpu)
on=$(best_cpu --unicode-letters)
awk -v bytes="$bytes" -v off="$off" -v on="$on" 'BEGIN {
    printf "text: %d bytes\n", bytes
    printf "letters option off: %.2f s CPU, %.1f MB/s\n", off, bytes / 1e6 / off
    printf "letters option on:  %.2f s CPU, %.1f MB/s\n", on, bytes / 1e6 / on
    printf "on is %.1f%% slower than off\n", (on / off - 1) * 100
}'
