#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws the committed pictures: builds generate-artwork in the build folder given (or
# $BUILD_DIR, or build/) and lets it write resources/artwork/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-${BUILD_DIR:-$root/build}}

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" --target generate-artwork -- --no-print-directory >/dev/null
QT_QPA_PLATFORM=offscreen "$build_dir/resources/generate-artwork" "$root/resources/artwork"
echo "Pictures written to $root/resources/artwork"
