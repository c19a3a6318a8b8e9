#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite; then builds the fuzz targets
# with clang in build-fuzz/ (incrementally) and gives each a short run from its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300

BUILD_DIR=$root/build-fuzz BUILD_TARGET=fuzz CXX=clang++-14 \
    CMAKE_ARGS=-DACTION_COMPANION_FUZZ=ON "$root/scripts/build.sh"
ctest --test-dir "$root/build-fuzz" --output-on-failure --parallel "$(nproc)" --timeout 600 -L fuzz
