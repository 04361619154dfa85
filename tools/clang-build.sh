#!/usr/bin/env bash
# Compiles everything (game, tests, benchmarks) with clang into build-clang/, so the code stays
# portable between the two compilers. Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh clang
JOBS="${TC_JOBS:-$(nproc)}"
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_WARNINGS_AS_ERRORS="${TC_WARNINGS_AS_ERRORS:-OFF}" -DCMAKE_CXX_COMPILER=clang++ "$@" >/dev/null
cmake --build build-clang -j"$JOBS"
