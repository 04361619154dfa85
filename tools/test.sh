#!/usr/bin/env bash
# Builds everything and runs the whole test suite, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
cd build
export SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" --timeout 300
