#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for
# SECONDS (default 60), one after the other, on one core. With RUNS set, a
# target also stops after that many executions.
# Usage: [RUNS=N] tools/fuzz.sh [SECONDS] [TARGET...]
# Each target's corpus grows in build-fuzz/corpus/NAME (seeded from
# fuzz/corpus/NAME); crashes land in build-fuzz/artifacts/NAME/. Copy a crash
# into fuzz/reproducers/NAME/ so that the normal tests replay it.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"document_reader docx_xml doc_streams text_decoding readability lemmatiser filter odf_xml html epub pdf xlsx_sheet csv_table jsonl_table"}
build=build-fuzz

CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXIVANE_FUZZ=ON -DLEXIVANE_GUI=OFF -DLEXIVANE_TESTS=OFF -DLEXIVANE_BENCH=OFF >/dev/null
for name in $targets; do
    cmake --build "$build" --target "${name}_fuzzer" -j2
done

# Known leaks inside libraries are not findings. They are told by the
# library functions on their stacks, which glib's frames hide from the fast
# unwinder: the targets that reach libgsf unwind the slow way.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
for name in $targets; do
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    echo "== $name: $seconds s"
    case $name in document_reader | doc_streams) unwind=fast_unwind_on_malloc=0 ;; *) unwind= ;; esac
    if ! ASAN_OPTIONS="$unwind${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$build/bin/${name}_fuzzer" -max_total_time="$seconds" ${RUNS:+-runs="$RUNS"} -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" 2>"$build/$name.log"; then
        echo "   finding: see $build/$name.log and $artifacts/"
        status=1
    fi
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ *DONE' "$build/$name.log" | sed 's/^/   /'
done
exit $status
