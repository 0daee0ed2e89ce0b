#!/bin/bash
# SPDX-License-Identifier: MIT
# The difficulty model's fitting script on a small graded excerpt: it writes a
# model file, a second run reproduces it byte for byte (--check), and --check
# notices a file that differs.
#   fit_difficulty_model_test.sh SOURCE-DIR LEXIVANE-CLI
set -euo pipefail
source_dir="$1"
cli="$2"
/usr/bin/python3 -c 'import numpy' || { echo "FAIL: /usr/bin/python3 has no numpy (Debian python3-numpy)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fit=("/usr/bin/python3" "$source_dir/tools/fit-difficulty-model.py" --cli "$cli" -o "$work/model.txt")
excerpt="$source_dir/tests/data/estimate/onestop-excerpt"

"${fit[@]}" "$excerpt" >/dev/null
grep -q '^texts 12$' "$work/model.txt" || { echo "FAIL: the model does not say it was fitted on 12 texts" >&2; exit 1; }
grep -Eq '^feature [a-z_]+ mean -?[0-9.]+ scale [0-9.]+ weight -?[0-9.]+$' "$work/model.txt" ||
    { echo "FAIL: no feature line in the model" >&2; cat "$work/model.txt" >&2; exit 1; }
"${fit[@]}" --check "$excerpt" || { echo "FAIL: a second fit differs from the first" >&2; exit 1; }

sed -i 's/^grade_mean .*/grade_mean 1.000000/' "$work/model.txt"
if "${fit[@]}" --check "$excerpt" >/dev/null; then
    echo "FAIL: --check accepted a changed model file" >&2
    exit 1
fi
echo "the fitting script reproduces its model file"
