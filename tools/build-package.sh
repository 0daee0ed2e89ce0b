#!/usr/bin/env bash
# Installs what is missing, builds the programs in Release (no tests) in
# build-package/ and makes the Debian package there:
# build-package/lexivane_<version>_amd64.deb. SOURCE_DATE_EPOCH is the time of
# the last commit, so that the package is the same bytes on every build of it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
    export SOURCE_DATE_EPOCH
fi
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIVANE_TESTS=OFF -DLEXIVANE_BENCH=OFF
cmake --build build-package
cpack -G DEB --config build-package/CPackConfig.cmake -B build-package
ls build-package/lexivane_*_amd64.deb
