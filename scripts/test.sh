#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
echo "Set-up and build: ${SECONDS} s"
export QT_QPA_PLATFORM=offscreen
cd build
exec ctest --output-on-failure --no-tests=error -j "$(nproc)"
