#!/usr/bin/env bash
# Installs, builds and starts the program: rf (default), quick or standard. Further arguments go
# to the program.
# Without a plugged-in USB serial adapter and without $KESTRELON_PORTS, the module simulator
# is started and the program pointed at it; the simulator is stopped when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-rf}" in
  rf) app=Kestrelon_II_RF ;;
  quick) app=KrQuick ;;
  standard) app=Kestrelon_II ;;
  *) echo "usage: $0 [rf|quick|standard] [program options]" >&2; exit 2 ;;
esac
shift || true
bash scripts/deps.sh
bash scripts/build.sh
sim_pid=""
stop_simulator() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true  # collected here, not left behind as a zombie
  fi
}
if [ -z "${KESTRELON_PORTS:-}" ] && ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  build/kestrelon-modsim >"$fifo" &
  sim_pid=$!
  trap stop_simulator EXIT
  trap 'exit 130' INT TERM HUP
  exec 3<"$fifo"
  rm -f "$fifo"
  port=""
  read -r _ port <&3 || true
  if [ -z "$port" ]; then
    echo "The module simulator did not start." >&2
    exit 1
  fi
  export KESTRELON_PORTS="$port"
  echo "No adapter found: talking to the module simulator on $port"
fi
"build/$app" "$@"
