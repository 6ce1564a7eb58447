#!/bin/sh
# Installs every Debian package that the build, the asset build, the tests and the
# benchmarks need. Idempotent; run as root (the README commands call it).
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang-format
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev
  libsfml-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libglx-mesa0 libx11-dev
  libbox2d-dev
  libcurl4-openssl-dev libjansson-dev libsqlite3-dev libpugixml-dev
  libpng-dev zlib1g-dev libmicrohttpd-dev
  libdeflate-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 espeak-ng lame sox libsox-fmt-mp3
  xvfb xauth
  openjdk-17-jdk-headless
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: missing packages:$missing (run as root)" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
echo "setup: installed:$missing"
