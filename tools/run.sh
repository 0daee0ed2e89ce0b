#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Lexivane: the window
# when a display is available, otherwise the command line on the sample texts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIVANE_TESTS=OFF -DLEXIVANE_BENCH=OFF
# Only the two programs, so that the first start is short.
cmake --build build-run --target lexivane lexivane-cli
if [ -x build-run/bin/lexivane ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build-run/bin/lexivane
fi
[ -x build-run/bin/lexivane ] && echo "No display found: analysing the sample texts with lexivane-cli instead." >&2
exec build-run/bin/lexivane-cli analyze samples
