#!/usr/bin/env bash
# Installs, builds and starts the program: rf (default), quick or standard.
# Without a plugged-in USB serial adapter and without $KESTRELON_PORTS, the module simulator
# is started and the program pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
case "${1:-rf}" in
  rf) app=Kestrelon_II_RF ;;
  quick) app=KrQuick ;;
  standard) app=Kestrelon_II ;;
  *) echo "usage: $0 [rf|quick|standard]" >&2; exit 2 ;;
esac
shift || true
sim_pid=""
if [ -z "${KESTRELON_PORTS:-}" ] && ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1; then
  fifo=$(mktemp -u); mkfifo "$fifo"
  build/kestrelon-modsim >"$fifo" 2>/dev/null &
  sim_pid=$!
  exec 3<"$fifo"; rm -f "$fifo"
  read -r _ port <&3
  export KESTRELON_PORTS="$port"
  echo "No adapter found: talking to the module simulator on $port"
  trap 'kill $sim_pid 2>/dev/null || true' EXIT
fi
"build/$app" "$@"
