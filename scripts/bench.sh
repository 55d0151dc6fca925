#!/usr/bin/env bash
# Builds, then runs every benchmark (one program per bench/*.cpp) once, one after the other, with
# its default arguments. Each prints its figures as its last line and exits 0 when its own check
# held; this script prints that line and the run's wall time per benchmark, and fails when one
# failed or ran longer than $BENCH_TIMEOUT seconds (default 600). Arguments: the benchmarks to
# run (e.g. bench_idle bench_link); none runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
limit=${BENCH_TIMEOUT:-600}
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in bench/*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
logs=build/bench-logs
mkdir -p "$logs"
failed=()
total=$SECONDS
for name in "${names[@]}"; do
  start=$SECONDS
  rc=0
  timeout "$limit" "build/$name" >"$logs/$name.out" 2>"$logs/$name.err" || rc=$?
  last=$(tail -n 1 "$logs/$name.out" 2>/dev/null || true)
  printf '%-16s %4d s  rc %-3d %s\n' "$name" "$((SECONDS - start))" "$rc" "$last"
  if [ "$rc" -ne 0 ]; then
    failed+=("$name")
    tail -n 20 "$logs/$name.err" | sed "s/^/  $name: /"
  fi
done
echo "Benchmarks: $((SECONDS - total)) s (output in $logs)"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
