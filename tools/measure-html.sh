#!/bin/bash
# SPDX-License-Identifier: MIT
# Speed and peak memory of the HTML reader on two large pages made from the
# OneStopEnglish texts by tools/make-html-pages.py: a news page of prose and
# a markup-heavy one. Prints for each: its size, the size of its text, the
# reading speed in MB of text per CPU second (DocumentReader_bench, one core,
# the best of three runs),
# and the peak resident memory of reading it alone and of `lexivane-cli
# stats` on it, each less the program's memory on an empty text, as a ratio
# to the text's size and to the page's size.
#
# Usage: tools/measure-html.sh [-b BUILD] [-o ONESTOP_DIR] [MB]
#   -b BUILD  the build folder (default: build)
#   -o DIR    the OneStopEnglish texts (default: ../shared/eval/onestop)
#   MB        size of each page (default: 20)
set -euo pipefail

# shellcheck source=tools/reader-measure-setup.sh
source "$(dirname "$0")/reader-measure-setup.sh"
mb=${positional[0]:-20}
/usr/bin/python3 "$root/tools/make-html-pages.py" "$onestop" "$work" "$mb" >/dev/null
: >"$work/empty.txt"
printf '<!DOCTYPE html><html><body></body></html>\n' >"$work/empty.html"

# Peak RSS in KB of one run of the command.
peak_kb() {
    /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time"
}
# Reading the page once, in the benchmark program.
read_once=("$bench" --benchmark_filter=File/ --benchmark_min_time=0.001)

readBase=$(peak_kb env LEXIVANE_BENCH_DOCUMENTS="$work/empty.html" "${read_once[@]}")
statsBase=$(peak_kb "$cli" stats "$work/empty.txt")
printf '%-12s %8s %8s %12s %14s %14s %14s %14s\n' page "page MB" "text MB" "text MB/s" "read RSS/text" \
    "read RSS/page" "stats RSS/text" "stats RSS/page"
for page in prose markup; do
    file=$work/$page.html
    LEXIVANE_BENCH_TEXT_DIR=$work LEXIVANE_BENCH_DOCUMENTS=$file "$bench" --benchmark_filter=File/ \
        --benchmark_min_time=0.001 --benchmark_repetitions=3 --benchmark_format=csv >"$work/bench.csv" 2>/dev/null
    # CSV: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,...; the best of the three runs.
    rate=$(awk -F, '/^"File[^_]*",/ && $6 > best {best = $6} END {printf "%.1f", best / 1e6}' "$work/bench.csv")
    readPeak=$(peak_kb env LEXIVANE_BENCH_DOCUMENTS="$file" "${read_once[@]}")
    statsPeak=$(peak_kb "$cli" stats "$file")
    awk -v p="$page" -v f="$(stat -c %s "$file")" -v t="$(stat -c %s "$work/$page.html.txt")" -v r="$rate" \
        -v rp="$readPeak" -v rb="$readBase" -v sp="$statsPeak" -v sb="$statsBase" 'BEGIN {
        printf "%-12s %8.1f %8.1f %12s %14.2f %14.2f %14.2f %14.2f\n", p, f / 1e6, t / 1e6, r,
            (rp - rb) * 1024 / t, (rp - rb) * 1024 / f, (sp - sb) * 1024 / t, (sp - sb) * 1024 / f }'
done
