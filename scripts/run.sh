#!/usr/bin/env bash
# Installs, builds and starts the program: rf (default), quick or standard. Further arguments go
# to the program.
# Without a plugged-in USB serial adapter and without $KESTRELON_PORTS, the module simulator
# is started and the program pointed at it; the simulator is stopped when the program ends.
# For the RF edition the simulator is an RF master (one PAN, no repeater) with a small fleet of
# twelve vehicles, some with the key on and some without. On a program root that has no PAN
# address file yet, the master's address is first programmed as a user does it: a scripted run
# of the RF program opens the RF address window ("RF Applications") and presses Read, then
# Write, which saves the PAN address file that the start checks compare with the module. The
# RF display then starts its scan at once.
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
# Only what is started here: the editions, the tools they start and the simulator (the tests and
# benchmarks are built by scripts/test.sh).
bash scripts/build.sh programs
sim_pid=""
work=""
stop_simulator() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true  # collected here, not left behind as a zombie
  fi
  if [ -n "$work" ]; then rm -rf "$work"; fi
}
if [ -z "${KESTRELON_PORTS:-}" ] && ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1; then
  work=$(mktemp -d)
  trap stop_simulator EXIT
  trap 'exit 130' INT TERM HUP
  mkfifo "$work/sim"
  if [ "$app" = Kestrelon_II_RF ]; then
    # The fleet: the simulator's control commands (vehicle number, key on or off).
    for n in 101 102 103 104 105 106 107 108 109 110 111 112; do
      echo "add $n key=$(( n % 3 == 0 ? 0 : 1 ))"
    done >"$work/fleet"
    build/kestrelon-modsim --fleet --rf-master 1 <"$work/fleet" >"$work/sim" &
  else
    build/kestrelon-modsim </dev/null >"$work/sim" &
  fi
  sim_pid=$!
  exec 3<"$work/sim"
  port=""
  read -r _ port <&3 || true
  if [ -z "$port" ]; then
    echo "The module simulator did not start." >&2
    exit 1
  fi
  export KESTRELON_PORTS="$port"
  echo "No adapter found: talking to the module simulator on $port"

  if [ "$app" = Kestrelon_II_RF ]; then
    app_folder="${KESTRELON_ROOT:-$HOME}/Brenmore Technologie/KestrelOn"
    if [ ! -e "$app_folder/Temp/KRX_PANadr.cfg" ]; then
      echo "Programming the simulated RF master's address (RF address window: Read, then Write)"
      client_file="$app_folder/KRX_CLIENT.CFG"
      had_client=0; [ -e "$client_file" ] && had_client=1
      # Off screen; every dialog of this run is answered and logged: message 125 (no PAN address file yet)
      # with OK; a first start's client code prompt with a code that is withdrawn afterwards,
      # so the program's real first start still asks for it.
      QT_QPA_PLATFORM=offscreen build/Kestrelon_II_RF --auto-answer "$work/setup.log" --answers 1 --inputs ZZZ \
        --clicks "mnuRFApplicaton,frmAddressProg.cmdRead,frmAddressProg.cmdWrite" --quit-after-startup \
        >"$work/setup.out" 2>&1 || true
      [ "$had_client" = 1 ] || rm -f "$client_file"
      if [ ! -e "$app_folder/Temp/KRX_PANadr.cfg" ]; then
        echo "The RF master's address could not be programmed:" >&2
        cat "$work/setup.log" "$work/setup.out" >&2 2>/dev/null || true
      fi
    fi
  fi
fi
"build/$app" "$@"
