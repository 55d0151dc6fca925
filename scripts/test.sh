#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
packages=$SECONDS
bash scripts/build.sh
echo "Packages: ${packages} s, build: $((SECONDS - packages)) s"
export QT_QPA_PLATFORM=offscreen
# The tests that skipped, with their reasons, from ctest's log: each test program lists its own
# ("Skipped test: ..." lines), also where others of the same entry ran and passed. A skip is no
# failure.
list_skipped() {
  local log=build/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  local skipped
  skipped=$(awk '/^[0-9]+\/[0-9]+ Test: / { entry = $3 }
                 /^Skipped test: / { sub(/^Skipped test: /, ""); print "  " entry ": " $0 }' "$log" | sort)
  [ -n "$skipped" ] || return 0
  echo "Tests skipped here (not failures), with their reasons:"
  echo "$skipped"
}
if ! (cd build && ctest --output-on-failure --no-tests=error -j "${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"); then
  list_skipped
  # The script ends here: what follows the tests is not done.
  echo "A test failed: the benchmarks (scripts/bench.sh) and the AddressSanitizer build and run did not run." >&2
  exit 1
fi
list_skipped
# Every benchmark once, one at a time after the tests (about five minutes): each exits
# 0 when its own check held.
bash scripts/bench.sh
# The forms layer and its tests again under AddressSanitizer (windows unloaded under running
# handlers, destruction order at exit): the platform library and tests/forms only.
asan=$SECONDS
cmake -S . -B build-asan -G Ninja -DKR_FORMS_ONLY=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
cmake --build build-asan -j "${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1
(cd build-asan && ctest --output-on-failure --no-tests=error)
echo "AddressSanitizer build and run: $((SECONDS - asan)) s"
