#!/usr/bin/env bash
# Configures (once) and builds the project out of tree in build/ (or $BUILD_DIR), with warnings
# as errors. Shows one line per step, so a long first build is not minutes of silence.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

if ! grep -qs '^ACTION_COMPANION_DEVELOPER:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DACTION_COMPANION_DEVELOPER=ON >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)" -- --no-print-directory
