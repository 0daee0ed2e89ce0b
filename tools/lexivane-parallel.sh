#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs lexivane-cli analyze over a file list spread by GNU parallel across
# machines, and merges the parts into the table one run would write.
#
#   tools/lexivane-parallel.sh [-S LOGINS] [-n PATHS] LIST [-- ANALYZE-OPTIONS...]
#
# LIST holds one path per line, valid on every machine (a shared folder).
# -S is GNU parallel's --sshlogin (default ":", this machine only), -n the
# paths per job (default 500). Each job measures its paths on one core
# (-j 1), and parallel runs one job per core of each machine. The merged
# table goes to standard output; exit status 1 when any job failed.
set -euo pipefail

logins=":"
chunk=500
while getopts "S:n:" option; do
    case "$option" in
        S) logins="$OPTARG" ;;
        n) chunk="$OPTARG" ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-S LOGINS] [-n PATHS] LIST [-- ANALYZE-OPTIONS...]" >&2; exit 2; }
list="$1"
shift
[ "${1:-}" = "--" ] && shift
cli="${LEXIVANE_CLI:-lexivane-cli}"

parts="$(mktemp)"
trap 'rm -f "$parts"' EXIT
status=0
# --keep-order writes the jobs' tables in the order of their chunks.
parallel --sshlogin "$logins" --pipe -N "$chunk" --keep-order \
    "$cli" analyze -j 1 --files-from - "$@" <"$list" >"$parts" || status=1

"$(dirname "$0")/lexivane-merge.sh" "$parts"
exit "$status"
