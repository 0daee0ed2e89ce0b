#!/bin/bash
# SPDX-License-Identifier: MIT
# Merges the tab-separated tables of runs over consecutive slices of one file
# list into the table a single run over the whole list writes.
#
#   tools/lexivane-merge.sh PART.tsv... > table.tsv
#
# Give the parts in the order of their slices. The rows come out in the
# table's order: file names compared byte by byte with a-z taken as A-Z,
# equal names in list order (a stable sort of the parts in slice order).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PART.tsv..." >&2; exit 2; }
head -n 1 "$1"
cat "$@" | grep -v "^File	Reading Ease	" | LC_ALL=C sort -s -f -t "	" -k 1,1 || true
