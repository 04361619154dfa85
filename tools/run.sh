#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the program (e.g. --window 540x738).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
exec ./build/tinyclinic "$@"
