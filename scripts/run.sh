#!/bin/sh
# Installs what is needed, builds the game and runs it. Arguments go to glowday
# (try --help; --headless runs without a window).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target glowday
exec ./build/default/host/glowday "$@"
