#!/usr/bin/env bash
# Configures and builds into build/ (release-like, with debug info). TC_WARNINGS_AS_ERRORS=ON
# (as CI sets it) makes every compiler warning an error; extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_WARNINGS_AS_ERRORS="${TC_WARNINGS_AS_ERRORS:-OFF}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
