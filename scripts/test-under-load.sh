#!/usr/bin/env bash
# Builds everything (scripts/build.sh) and runs the whole suite with busy loops beside it, one per
# core unless $LOOPS_PER_CORE says more (e.g. LOOPS_PER_CORE=2): a test may depend on the program,
# never on an idle machine. The busy loops end with the script, however it ends (each also ends by
# itself once the script is gone, killed included). Build and test jobs: $JOBS, else
# $CMAKE_BUILD_PARALLEL_LEVEL, else every core. Extra arguments go to ctest (e.g. -R rf_engine).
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
per_core=${LOOPS_PER_CORE:-1}
case "$per_core" in '' | *[!0-9]* | 0) echo "LOOPS_PER_CORE must be a whole number of 1 or more" >&2; exit 2 ;; esac
cores=$(nproc)
for ((i = 0; i < cores * per_core; ++i)); do
  # Busy, and gone within a moment once the script is.
  (while kill -0 "$script" 2>/dev/null; do for ((n = 0; n < 200000; ++n)); do :; done; done) &
  loops+=($!)
done
echo "Running the suite beside $((cores * per_core)) busy loops ($per_core per core)"
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
status=0
(cd build && ctest --output-on-failure --no-tests=error -j "$jobs" "$@") || status=$?
echo "Suite under load: $((SECONDS - start)) s"
exit $status
