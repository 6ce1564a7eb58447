#!/bin/sh
# Installs what is needed, builds the game and runs it. Arguments go to glowday
# (try --help; --headless runs without a window).
set -eu
cd "$(dirname "$0")/.."
# A window needs a display; say so at once instead of building first.
windowed=1
for a in "$@"; do
  case "$a" in --headless|--monkey|--help|-h) windowed=0 ;; esac
done
if [ "$windowed" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "glowday: no display (DISPLAY is not set); run headless with ./scripts/run.sh --headless --until 60 --shots out --shot-every 5, or under xvfb-run -a" >&2
  exit 2
fi
./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target glowday
exec ./build/default/host/glowday "$@"
