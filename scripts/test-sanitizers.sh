#!/usr/bin/env bash
# Builds everything (library, programs, simulator, tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-san/ and runs the whole suite there. Any error report
# ends the test program that made it (ASan halts on its first error, UBSan's checks do not
# recover), so a report is a failed test. Leak reports are off: Qt and the toolkit's global
# instances are released by the system at exit.
# Build and test jobs: $JOBS, else $CMAKE_BUILD_PARALLEL_LEVEL, else every core. ccache is used
# when installed. Extra arguments go to ctest (e.g. -R link).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
start=$SECONDS
# The sanitizers slow every test program down: each gets three times the usual time limit.
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DKR_TEST_TIMEOUT=900 >/dev/null
cmake --build build-san -j "$jobs"
built=$SECONDS
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
(cd build-san && ctest --output-on-failure --no-tests=error -j "$jobs" "$@") || status=$?
echo "Sanitizer build: $((built - start)) s, tests: $((SECONDS - built)) s"
exit $status
