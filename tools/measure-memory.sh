#!/bin/bash
# SPDX-License-Identifier: MIT
# Peak memory of lexivane-cli on large texts. Makes texts of the given sizes
# in MB (English prose from samples/ repeated) and one text of one-letter
# words, runs the chosen commands on each under /usr/bin/time -v, and prints
# the peak resident set size and its ratio to the text's size.
#
# Usage: tools/measure-memory.sh [-c CLI] [-m "stats analyze"] [-1 MB] [SIZE_MB...]
#   -c CLI   the program (default: build/bin/lexivane-cli)
#   -m LIST  the commands to measure (default: "stats analyze"; stats alone
#            measures reading and the readability statistics)
#   -1 MB    size of the one-letter-word text (default: 100; 0: none)
#   SIZE_MB  sizes of the prose texts (default: 1 10 100 500)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=$root/build/bin/lexivane-cli
commands="stats analyze"
oneLetterMb=100
while getopts "c:m:1:" option; do
    case $option in
        c) cli=$OPTARG ;;
        m) commands=$OPTARG ;;
        1) oneLetterMb=$OPTARG ;;
        *) sed -n 8,13p "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
sizes=("${@:-1 10 100 500}")
read -r -a sizes <<<"${sizes[*]}"

[[ -x $cli ]] || { echo "no program at $cli (build it first)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Repeats `seed` into `out` until it holds `mb` megabytes (cut at a line end).
make_text() {
    local seed=$1 mb=$2 out=$3
    python3 - "$seed" "$mb" "$out" <<'PY'
import sys
seed, mb, out = open(sys.argv[1], "rb").read(), int(sys.argv[2]), sys.argv[3]
target = mb * 1000 * 1000
with open(out, "wb") as f:
    block = seed * max(1, (1 << 20) // len(seed))
    written = 0
    while written + len(block) <= target:
        f.write(block)
        written += len(block)
    rest = seed * (1 + (target - written) // len(seed))
    f.write(rest[: target - written])
PY
}

cat "$root"/samples/*.txt >"$work/prose.seed"
printf 'a b c d e f g h i j k l m n o p q r s t u v w x y z\n' >"$work/letters.seed"

texts=()
for mb in "${sizes[@]}"; do
    make_text "$work/prose.seed" "$mb" "$work/prose-${mb}MB.txt"
    texts+=("$work/prose-${mb}MB.txt")
done
if ((oneLetterMb > 0)); then
    make_text "$work/letters.seed" "$oneLetterMb" "$work/letters-${oneLetterMb}MB.txt"
    texts+=("$work/letters-${oneLetterMb}MB.txt")
fi

# Peak RSS in KB of one run, or nothing when it failed.
peak_kb() {
    "/usr/bin/time" -v -o "$work/time" "$cli" "$@" >/dev/null 2>"$work/err" ||
        { echo "$* failed: $(cat "$work/err")" >&2; return; }
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time"
}

: >"$work/empty.txt"
printf '%-8s %-22s %10s %12s %8s %14s %9s\n' command text "size MB" "peak RSS MB" ratio "ratio-baseline" "seconds"
for command in $commands; do
    # The program's own memory, on an empty text, is the constant.
    options=()
    [[ $command == analyze ]] && options=(--lists-dir "$work")
    baseline=$(peak_kb "$command" "${options[@]}" "$work/empty.txt")
    echo "$command baseline (empty text): $((baseline / 1024)) MB"
    for text in "${texts[@]}"; do
        rss=$(peak_kb "$command" "${options[@]}" "$text")
        [[ -n $rss ]] || continue
        size=$(stat -c %s "$text")
        seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
        awk -v c="$command" -v t="$(basename "$text")" -v s="$size" -v r="$rss" -v b="$baseline" -v e="$seconds" \
            'BEGIN { printf "%-8s %-22s %10.1f %12.1f %8.2f %14.2f %9s\n", c, t, s / 1e6, r / 1024, r * 1024 / s, (r - b) * 1024 / s, e }'
    done
done
