#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs missing Debian packages, configures a build tree once,
# and builds it incrementally.
#   scripts/build.sh test [target...]     build/: AddressSanitizer + UndefinedBehaviorSanitizer
#   scripts/build.sh release [target...]  build-release/: optimised, no sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."

tree=${1:?usage: scripts/build.sh test|release [target...]}
shift

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev libgtest-dev
          libgmock-dev libmodbus-dev socat xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

case "$tree" in
  test) dir=build; options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUV_SANITIZE=ON) ;;
  release) dir=build-release; options=(-DCMAKE_BUILD_TYPE=Release -DZUV_SANITIZE=OFF) ;;
  *) echo "unknown build tree: $tree" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${options[@]}"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
