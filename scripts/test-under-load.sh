#!/usr/bin/env bash
# Builds everything (scripts/build.sh) and runs the whole suite with one busy loop per core beside
# it: a test may depend on the program, never on an idle machine. The busy loops end with the
# script, however it ends (each also ends by itself once the script is gone, killed included).
# Build and test jobs: $JOBS, else $CMAKE_BUILD_PARALLEL_LEVEL, else every core. Extra arguments
# go to ctest (e.g. -R rf_engine).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
bash scripts/build.sh

loops=()
stop_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null || true; done
  loops=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
script=$$
cores=$(nproc)
for ((i = 0; i < cores; ++i)); do
  # Busy, and gone within a moment once the script is.
  (while kill -0 "$script" 2>/dev/null; do for ((n = 0; n < 200000; ++n)); do :; done; done) &
  loops+=($!)
done
echo "Running the suite beside $cores busy loops"
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
status=0
(cd build && ctest --output-on-failure --no-tests=error -j "$jobs" "$@") || status=$?
echo "Suite under load: $((SECONDS - start)) s"
exit $status
