#!/bin/sh
# Builds the fuzz preset (build/fuzz) and runs every fuzz target: first over its seed corpus
# (fuzz/corpus/NAME, regression inputs included), then for a short time each. New inputs go
# to a scratch corpus under build/fuzz/ci/NAME, never into the repository. When the asset
# build has run (build/default/assets), its scene, particle and picture files join the seeds
# of their targets, as do the play scripts of scripts/play/.
#   scripts/fuzz.sh [SECONDS]    seconds of fuzzing per target (default 20)
# Fails on the first crash, sanitizer report, leak or timeout; the input is left in
# build/fuzz/ci/NAME/ (see docs/fuzzing.md to replay it).
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-20}

./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz -DGLOWDAY_WERROR="${GLOWDAY_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j "$jobs"

assets=build/default/assets
# extra_seeds NAME DIR: copies the built files that NAME reads into DIR.
extra_seeds() {
  case "$1" in
    csb) [ -d "$assets" ] && find "$assets" -name '*.csb' -size -64k -exec cp {} "$2/" \; ;;
    plist) [ -d "$assets" ] && find "$assets" -name '*.plist' -size -64k -exec cp {} "$2/" \; ;;
    png) [ -d "$assets" ] && find "$assets" -name '*.png' -size -8k -exec cp {} "$2/" \; ;;
    script) cp scripts/play/*.script "$2/" 2>/dev/null ;;
  esac
  return 0
}

status=0
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  bin=build/fuzz/fuzz/${name}_fuzz
  seeds=fuzz/corpus/$name
  work=build/fuzz/ci/$name
  rm -rf "$work"
  mkdir -p "$work/corpus"
  extra_seeds "$name" "$work/corpus"
  if ! "$bin" -runs=0 -artifact_prefix="$work/" "$seeds" >"$work/seeds.log" 2>&1; then
    echo "fuzz: $name fails on its seed corpus:" >&2
    tail -n 40 "$work/seeds.log" >&2
    status=1
    continue
  fi
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds" >"$work/run.log" 2>&1; then
    echo "fuzz: $name crashed:" >&2
    tail -n 60 "$work/run.log" >&2
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/run.log")
  echo "fuzz: $name ok ($(ls "$seeds" | wc -l) seeds, $runs runs in ${seconds}s)"
done
exit $status
