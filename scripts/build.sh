#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures (once) and builds the project out of tree in build/ (or $BUILD_DIR), with warnings
# as errors. $CMAKE_ARGS adds configure options to a new build folder; $BUILD_TARGET builds those
# targets (blank-separated) instead of all; $JOBS caps the parallel compiles (one per core by
# default). Shows one line per step, so a long first build is not minutes of silence.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

if ! grep -qs '^ACTION_COMPANION_DEVELOPER:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    # shellcheck disable=SC2086 # the options are meant to split
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DACTION_COMPANION_DEVELOPER=ON ${CMAKE_ARGS:-} >/dev/null
fi
# shellcheck disable=SC2086 # one word per target
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}" ${BUILD_TARGET:+--target $BUILD_TARGET} \
    -- --no-print-directory
