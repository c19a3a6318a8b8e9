#!/usr/bin/env bash
# Configures (once) and builds the project out of tree in build/ (or $BUILD_DIR). $CMAKE_ARGS
# adds configure options to a new build folder; $BUILD_TARGET builds those targets (blank-separated)
# instead of all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086 # the options are meant to split
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
fi
# shellcheck disable=SC2086 # one word per target
cmake --build "$build_dir" --parallel "$(nproc)" ${BUILD_TARGET:+--target $BUILD_TARGET} \
    -- --no-print-directory >/dev/null
