#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs to build and run (no test tools), builds the program alone
# (tests off) and starts it on a camera drive: the folder given, or a fresh demo drive made from
# the sample in scripts/demo-drive. Without a display it runs the program through its driver on
# Qt's offscreen platform and saves a screenshot instead. The build has a folder of its own,
# build-run/ (or $BUILD_DIR), so that it and the test suite's build/ never switch each other's
# tests on or off; the compiler's output goes to build.log there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build-run}
log=$build_dir/build.log

"$root/scripts/install-deps.sh" program

echo "Building the program in $build_dir (compiler output: $log)"
mkdir -p "$build_dir"
if ! BUILD_DIR=$build_dir CMAKE_ARGS="-DBUILD_TESTING=OFF ${CMAKE_ARGS:-}" \
    BUILD_TARGET="action-companion action-companion-driver action-companion-cli" \
    "$root/scripts/build.sh" >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "The build failed; the whole output is in $log" >&2
    exit 1
fi

if [ $# -ge 1 ]; then
    drive=$(cd "$1" && pwd)
else
    drive="$build_dir/demo-drive"
    rm -rf "$drive"
    cp -r "$root/scripts/demo-drive" "$drive"
    echo "Demo camera drive: $drive"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    screenshot="$build_dir/main-window.png"
    echo "No display found: running the program offscreen through its driver."
    printf 'wait 300\ngrab MainWindow %s\nclose\nwait 300\n' "$screenshot" |
        QT_QPA_PLATFORM=offscreen "$build_dir/app/action-companion-driver" "$drive" >/dev/null
    echo "Screenshot of the main window: $screenshot"
    exit 0
fi

echo "Starting $build_dir/app/action-companion on $drive"
exec "$build_dir/app/action-companion" "$drive"
