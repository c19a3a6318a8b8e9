#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite; then builds the suite again
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitizers/
# (incrementally), together with the fuzz targets, and runs it there with a short run of each fuzz
# target. SKIP_SANITIZERS=1 leaves that second half out, for quick local runs only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh" all
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300

[[ ${SKIP_SANITIZERS:-0} == 1 ]] && exit 0
BUILD_DIR=$root/build-sanitizers CXX=clang++-14 \
    CMAKE_ARGS="-DACTION_COMPANION_SANITIZE=ON -DACTION_COMPANION_FUZZ=ON" "$root/scripts/build.sh"
ctest --test-dir "$root/build-sanitizers" --output-on-failure --parallel "$(nproc)" --timeout 600
