#!/bin/sh
# Installs what is needed, builds everything (assets included) and runs the tests.
#   scripts/test.sh           normal build (build/default)
#   scripts/test.sh --asan    AddressSanitizer + UndefinedBehaviorSanitizer build (build/asan)
# GLOWDAY_WERROR=ON in the environment (as .ci/run sets it) makes compiler warnings errors.
set -eu
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--asan" ] && preset=asan

./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" -DGLOWDAY_WERROR="${GLOWDAY_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset "$preset" -j "$jobs"
