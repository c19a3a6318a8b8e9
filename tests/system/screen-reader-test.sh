#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the screen-reader client (screen_reader_client.py) against the program as a user of a
# screen reader meets it: on an X server of its own (Xvfb), with a private session bus and the
# AT-SPI registry on it, so the client reads the same accessibility bus Orca would.
# Skips only when the X server or the bus can't start here, and says which.
# Usage: screen-reader-test.sh DRIVER SAMPLE_ACTIONCONFIG
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
driver=$(realpath "$1")
sample=$(realpath "$2")
skip=77

# The system's Python: pyatspi comes as a Debian package, not from a private interpreter.
python=/usr/bin/python3
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "FAILED: $python can't import pyatspi (scripts/install-deps.sh installs python3-pyatspi)"
    exit 1
fi
if ! command -v xdotool >/dev/null; then
    echo "FAILED: xdotool is missing (scripts/install-deps.sh installs it)"
    exit 1
fi
for tool in Xvfb dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing, so no display or bus can start"
        exit $skip
    fi
done

scratch=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

display=
for number in $(seq $((200 + $$ % 100)) 399); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$number" ]; then
        display=:$number
        break
    fi
    kill "$server" 2>/dev/null || true
    server=
done
if [ -z "$display" ]; then
    echo "SKIPPED: no X server could start"
    exit $skip
fi

if ! DISPLAY=$display dbus-run-session -- true 2>/dev/null; then
    echo "SKIPPED: no session bus could start"
    exit $skip
fi
export DISPLAY=$display XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 3>&1
status=0
dbus-run-session -- "$python" "$here/screen_reader_client.py" "$driver" "$sample" "$scratch" \
    2>"$scratch/bus.log" || status=$?
if [ "$status" -eq $skip ]; then
    echo "SKIPPED: the accessibility bus did not start on the session bus:"
    tail -5 "$scratch/bus.log"
elif [ "$status" -ne 0 ]; then
    grep -v 'fd limit\|Activating service\|Successfully activated\|SpiRegistry' "$scratch/bus.log" | tail -20 || true
fi
exit "$status"
