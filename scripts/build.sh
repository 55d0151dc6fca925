#!/usr/bin/env bash
# Configures and builds everything into build/. Build jobs: $JOBS, else
# $CMAKE_BUILD_PARALLEL_LEVEL, else every core. ccache is used when installed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
