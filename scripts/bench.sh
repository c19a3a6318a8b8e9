#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks and prints the table of the program against its floors (see
# docs/performance.md). Arguments go to action-companion-bench, e.g. --runs 9.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cmake --build "$build_dir" --parallel "$(nproc)" --target action-companion-bench \
    -- --no-print-directory >/dev/null
exec "$build_dir/bench/action-companion-bench" "$@"
