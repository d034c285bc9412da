#!/usr/bin/env bash
# Builds the application (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh ZUV_ModBus
ASAN_OPTIONS=detect_leaks=0 exec build/ZUV_ModBus "$@"
