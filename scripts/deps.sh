#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (skipped when all are present).
# Only what is listed is installed (no recommended packages): Qt Charts' CMake package needs
# libqt6opengl6-dev and libxlsxwriter links with -lz (zlib1g-dev), neither pulled in by the rest.
set -euo pipefail
PKGS="build-essential cmake ninja-build pkg-config qt6-base-dev libqt6opengl6-dev qt6-serialport-dev qt6-charts-dev
libxlsxwriter-dev zlib1g-dev libcurl4-openssl-dev libgtest-dev libgmock-dev fonts-liberation2
qt6-translations-l10n
python3-pyftpdlib python3-openpyxl binutils"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
# apt's own chatter goes to a log shown only on failure; a held package lock (a fresh machine's
# automatic updates) is waited for, and a failed download is tried again.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
for attempt in 1 2 3; do
  if apt_get update -qq >"$log" 2>&1 &&
     apt_get install -y -qq --no-install-recommends $missing >>"$log" 2>&1; then
    exit 0
  fi
  echo "apt-get failed (attempt $attempt of 3):" >&2
  tail -n 25 "$log" >&2
  [ "$attempt" -lt 3 ] && sleep 15
done
exit 1
