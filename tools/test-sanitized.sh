#!/usr/bin/env bash
# Builds the core, its tests and the fuzz replays with AddressSanitizer and
# UndefinedBehaviorSanitizer (gcc) in build-asan/ and runs them: any
# out-of-bounds access, leak or undefined operation fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIVANE_WERROR=ON -DLEXIVANE_GUI=OFF \
    -DLEXIVANE_BENCH=OFF -DLEXIVANE_SANITIZE=ON
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan-suppressions.txt"
ctest --test-dir build-asan -j2 -L 'core|replay' --no-tests=error --output-on-failure
