#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates data/dale-chall/familiar-words.txt from the npm package
# dale-chall 2.0.1 (the New Dale-Chall familiar-word list of 1995): packs it
# into a temporary folder, checks that its licence is MIT, copies the licence
# and writes the words one a line, lower case, sorted by byte, no duplicates.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/data/dale-chall"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
npm pack --silent dale-chall@2.0.1 >/dev/null
tar xzf dale-chall-2.0.1.tgz
licence=$(node -p "require('./package/package.json').license")
[ "$licence" = MIT ] || { echo "dale-chall: licence $licence, expected MIT" >&2; exit 1; }
mkdir -p "$out"
cp package/license "$out/LICENSE.dale-chall.txt"
node --input-type=module -e "
import {daleChall} from '$work/package/index.js'
const words = [...new Set(daleChall.map((w) => w.toLowerCase()))].sort()
process.stdout.write(words.join('\n') + '\n')
" | LC_ALL=C sort -u >"$out/familiar-words.txt"
echo "$(wc -l <"$out/familiar-words.txt") words written to $out/familiar-words.txt" >&2
