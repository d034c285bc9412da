#!/usr/bin/env bash
# Builds the optimised application, the meter stand-in tool and the benchmarks in
# build-release/ (installing what is missing) and starts the application.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh release ZUV_ModBus meter_standin_tool benchmarks
exec build-release/ZUV_ModBus "$@"
