#!/usr/bin/env bash
# Installs, builds and runs every test. Its last line counts the tests that skipped; the run
# fails on a skip other than those allowed (see skip_report).

# The tests that skipped, with their reasons, from ctest's logs (the paths given): each test
# program lists its own ("Skipped test: <Suite.Name>: <reason>", also where others of the same
# entry ran and passed; a test that could check only a part of what it covers, "(in part)", is
# listed apart and is no skip). Its last line counts them. Only the tests that need root (the
# entries <folder>_as_root, KR_TESTS_AS_ROOT in CMakeLists.txt) may skip, and only when the tests
# run without root: returns 1 on any other skip, and on an entry that ctest counted as skipped
# without its program naming a test.
skip_report() {
  local as_root=0 log logs=()
  [ "$(id -u)" -eq 0 ] && as_root=1
  # The rule's own test says which user the logs are read for: $SKIP_REPORT_AS_ROOT, 1 or 0.
  [ -n "${SKIP_REPORT_AS_ROOT:-}" ] && as_root=$SKIP_REPORT_AS_ROOT
  for log in "$@"; do [ -f "$log" ] && logs+=("$log"); done
  awk -v as_root="$as_root" '
    /^[0-9]+\/[0-9]+ Test: / { entry = $3; named = 0 }
    /^Skipped test: / {
      line = $0
      sub(/^Skipped test: /, "", line)
      if (line ~ /^[^ :]+ \(in part\): /) { part[++parts] = "  " entry ": " line; next }
      named = 1
      allowed = entry ~ /_as_root$/ && !as_root
      skipped[++count] = "  " entry ": " line (allowed ? "" : "   <- may not skip here")
      if (!allowed) ++wrong
    }
    /^Skip regular expression found in output/ && !named {
      skipped[++count] = "  " entry ": skipped, no test named   <- may not skip here"
      ++wrong
    }
    END {
      if (count) { print "Tests skipped, with their reasons:"; for (i = 1; i <= count; ++i) print skipped[i] }
      if (parts) { print "Tests checked in part only (they passed what they checked):"; for (i = 1; i <= parts; ++i) print part[i] }
      allowed_count = count - wrong
      printf "Skipped: %d test%s", count, (count == 1 ? "" : "s")
      if (allowed_count) printf " (%d needing root, run without root)", allowed_count
      if (wrong) printf "; %d of them may not skip here (only the tests that need root, and only without root): the run fails", wrong
      if (parts) printf "; %d checked in part only", parts
      print "."
      exit (wrong ? 1 : 0)
    }' "${logs[@]}" /dev/null
}

# Sourced (to read ctest logs with skip_report): nothing more.
(return 0 2>/dev/null) && return 0

set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
packages=$SECONDS
bash scripts/build.sh
echo "Packages: ${packages} s, build: $((SECONDS - packages)) s"
export QT_QPA_PLATFORM=offscreen
logs=(build/Testing/Temporary/LastTest.log)
rm -f "${logs[@]}"
tests_passed=1
(cd build && ctest --output-on-failure --no-tests=error -j "${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}") || tests_passed=0
skips_allowed=1
report=$(skip_report "${logs[@]}") || skips_allowed=0
if [ "$tests_passed" = 0 ] || [ "$skips_allowed" = 0 ]; then
  # The script ends here: what follows the tests is not done.
  if [ "$tests_passed" = 0 ]; then
    echo "A test failed: the benchmarks (scripts/bench.sh) and the AddressSanitizer build and run did not run." >&2
  else
    echo "A test skipped that may not skip here (listed below): the benchmarks (scripts/bench.sh) and the AddressSanitizer build and run did not run." >&2
  fi
  echo "$report"
  exit 1
fi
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
logs+=(build-asan/Testing/Temporary/LastTest.log)
rm -f "${logs[1]}"
if ! (cd build-asan && ctest --output-on-failure --no-tests=error); then
  echo "A test failed under AddressSanitizer." >&2
  skip_report "${logs[@]}" || true
  exit 1
fi
echo "AddressSanitizer build and run: $((SECONDS - asan)) s"
# The last line: how many tests skipped (and whether one of them fails the run).
skip_report "${logs[@]}"
