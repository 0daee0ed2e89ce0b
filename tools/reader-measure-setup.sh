# SPDX-License-Identifier: MIT
# Sourced by tools/measure-html.sh and tools/measure-pdf.sh: reads their
# options -b BUILD (default: build) and -o ONESTOP_DIR (default:
# ../shared/eval/onestop), checks lexivane-cli, DocumentReader_bench and GNU
# time, and sets root, build, onestop, cli, bench, work (a temporary folder,
# removed at exit) and positional, the arguments after the options.
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
onestop=$root/../shared/eval/onestop
while getopts "b:o:" option; do
    case $option in
        b) build=$OPTARG ;;
        o) onestop=$OPTARG ;;
        *) sed -n '/^# Usage:/,/^set /p' "$0" | sed '$d' >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
positional=("$@")
cli=$build/bin/lexivane-cli
bench=$build/bin/DocumentReader_bench
for program in "$cli" "$bench"; do
    [[ -x $program ]] || { echo "no program at $program (build lexivane-cli and DocumentReader_bench)" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
