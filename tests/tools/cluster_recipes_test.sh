#!/bin/bash
# SPDX-License-Identifier: MIT
# The cluster recipes: a file list spread by GNU parallel over local workers
# gives, merged, the table of a single run row for row; the Slurm script parses.
#   cluster_recipes_test.sh SOURCE-DIR LEXIVANE-CLI
set -euo pipefail
source_dir="$1"
export LEXIVANE_CLI="$2"
command -v parallel >/dev/null || { echo "FAIL: GNU parallel is not installed (tools/apt-packages.txt)"; exit 1; }
bash -n "$source_dir/tools/lexivane-slurm.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/texts/a" "$work/texts/b"
for i in $(seq 1 150); do
    # Names repeat across the folders and differ in case, so the merge must
    # keep list order among equal names.
    printf 'Text %s: the cats were seen. Dogs ran %s times!\n' "$i" "$((i % 7))" >"$work/texts/a/t$i.txt"
    printf 'Other %s words here.\n' "$i" >"$work/texts/b/T$((i % 40)).txt"
done
find "$work/texts" -name '*.txt' -type f | sort >"$work/list"
sed -i '77a '"$work/texts/a/gone.txt" "$work/list"  # a text that cannot be read

status=0
"$LEXIVANE_CLI" analyze -j 1 --keep-going --lists-dir "$work" --files-from "$work/list" \
    >"$work/single.tsv" 2>/dev/null || status=$?
[ "$status" = 1 ] || { echo "FAIL: the single run exited $status, not 1"; exit 1; }

status=0
"$source_dir/tools/lexivane-parallel.sh" -S : -n 37 "$work/list" -- --keep-going --lists-dir "$work" \
    >"$work/merged.tsv" 2>/dev/null || status=$?
[ "$status" = 1 ] || { echo "FAIL: the parallel run exited $status, not 1"; exit 1; }

rows="$(wc -l <"$work/single.tsv")"
[ "$rows" -eq 192 ] || { echo "FAIL: only $rows lines in the single run's table"; exit 1; }
if ! cmp "$work/single.tsv" "$work/merged.tsv"; then
    diff "$work/single.tsv" "$work/merged.tsv" | head -20
    echo "FAIL: the merged table differs from the single run's"
    exit 1
fi
echo "PASS: $rows lines equal"
