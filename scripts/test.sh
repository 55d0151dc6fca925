#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
packages=$SECONDS
bash scripts/build.sh
echo "Packages: ${packages} s, build: $((SECONDS - packages)) s"
export QT_QPA_PLATFORM=offscreen
cd build
exec ctest --output-on-failure --no-tests=error -j "$(nproc)"
