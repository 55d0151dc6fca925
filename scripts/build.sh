#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named as arguments (e.g.
# `bash scripts/build.sh programs`, the editions, their tools and the simulator). Build jobs:
# $JOBS, else $CMAKE_BUILD_PARALLEL_LEVEL, else every core. ccache is used when installed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
# Line tables only (-g1): backtraces keep file and line, and the ~45 statically linked test and
# benchmark programs stay small enough for a machine with a few GiB of free disk.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs" "${targets[@]}"
