#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the program on a camera drive: the folder given,
# or a fresh demo drive made from the sample in scripts/demo-drive. Without a display it runs
# the program through its driver on Qt's offscreen platform and saves a screenshot instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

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

exec "$build_dir/app/action-companion" "$drive"
