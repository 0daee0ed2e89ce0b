#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Lexivane: the window
# when a display is available, otherwise the command line on the sample texts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
if [ -x build/bin/lexivane ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build/bin/lexivane
fi
[ -x build/bin/lexivane ] && echo "No display found: analysing the sample texts with lexivane-cli instead." >&2
exec build/bin/lexivane-cli analyze samples
