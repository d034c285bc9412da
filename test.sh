#!/usr/bin/env bash
# Builds everything with the sanitizers in build/ and runs every test headless; builds the
# benchmarks in the optimised tree build-release/ without running them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh test
scripts/build.sh release benchmarks
ctest --test-dir build --output-on-failure -j"$(nproc)"
