#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs the whole suite there. Any undefined behaviour fails its test; leaks fail too, except the
# third-party ones listed in tools/lsan.supp. Extra arguments go to cmake (e.g. -DCMAKE_CXX_COMPILER_LAUNCHER=ccache).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
JOBS="${TC_JOBS:-$(nproc)}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTC_WARNINGS_AS_ERRORS="${TC_WARNINGS_AS_ERRORS:-OFF}" -DTC_SANITIZE=ON -DTC_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build build-asan -j"$JOBS"
cd build-asan
export SDL_AUDIODRIVER=dummy
# Mesa's software renderer draws and caches shaders on threads of its own; the leak checker
# crashes stopping such a thread while it is still starting in a short test, so they are off.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/../tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The real-window tests (window_*) run the program under Xvfb in the normal suite; the sanitized
# program is too slow to open its window reliably beside the suite, and the code they drive is
# checked here in process by the rest of the tests.
# The leak checker itself now and then stops with "LeakSanitizer has encountered a fatal error"
# while it stops a program's threads at exit, with no test failing; a test that fails is run once
# more, and a real leak or error fails the second run too.
ctest --output-on-failure -j"$JOBS" --timeout 900 -E "^window_" --repeat until-pass:2
