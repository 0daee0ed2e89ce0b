#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIVANE_WERROR=ON
cmake --build build
ctest --test-dir build -j2 --no-tests=error --output-on-failure
