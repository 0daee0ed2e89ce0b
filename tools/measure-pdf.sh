#!/bin/bash
# SPDX-License-Identifier: MIT
# Speed of the PDF reader on a 1,000-page book that tools/make-pdf-book.py
# makes from the OneStopEnglish texts: the size of its text, the reading
# speed in MB of text per CPU second (DocumentReader_bench, one core, the best
# of three runs) and the peak resident memory of `lexivane-cli stats` on it;
# beside them, for the library's own speed on the same file, the CPU time of
# Poppler's `pdftotext` (Debian package poppler-utils), when it is installed.
#
# Usage: tools/measure-pdf.sh [-b BUILD] [-o ONESTOP_DIR] [PAGES]
#   -b BUILD  the build folder (default: build)
#   -o DIR    the OneStopEnglish texts (default: ../shared/eval/onestop)
#   PAGES     pages of the book (default: 1000)
set -euo pipefail

# shellcheck source=tools/reader-measure-setup.sh
source "$(dirname "$0")/reader-measure-setup.sh"
pages=${positional[0]:-1000}
book=$work/book.pdf
/usr/bin/python3 "$root/tools/make-pdf-book.py" "$onestop" "$book" "$pages" >/dev/null

LEXIVANE_BENCH_TEXT_DIR=$work LEXIVANE_BENCH_DOCUMENTS=$book "$bench" --benchmark_filter=File/ \
    --benchmark_min_time=0.001 --benchmark_repetitions=3 --benchmark_format=csv >"$work/bench.csv" 2>/dev/null
# CSV: name,iterations,real_time,cpu_time (ms),time_unit,bytes_per_second,...; the best of three runs.
rate=$(awk -F, '/^"File[^_]*",/ && $6 > best {best = $6} END {printf "%.1f", best / 1e6}' "$work/bench.csv")
seconds=$(awk -F, '/^"File[^_]*",/ && (best == "" || $4 < best) {best = $4} END {printf "%.2f", best / 1e3}' \
    "$work/bench.csv")
/usr/bin/time -f %M -o "$work/peak" "$cli" stats "$book" >/dev/null
text=$(stat -c %s "$work/book.pdf.txt")
printf '%s pages, %.1f MB of text: read in %s s of CPU, %s MB of text/s; stats peak %d MB\n' \
    "$pages" "$(awk -v t="$text" 'BEGIN {print t / 1e6}')" "$seconds" "$rate" $(($(cat "$work/peak") / 1024))
if command -v pdftotext >/dev/null; then
    /usr/bin/time -f '%U %S' -o "$work/poppler" pdftotext "$book" "$work/poppler.txt"
    awk -v t="$text" '{printf "pdftotext: %.2f s of CPU, %.1f MB of text/s\n", $1 + $2, t / 1e6 / ($1 + $2)}' \
        "$work/poppler"
fi
