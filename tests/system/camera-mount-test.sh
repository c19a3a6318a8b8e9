#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program on a camera drive that this test really mounts (a small tmpfs), inside a
# mount namespace of its own so that no parallel run sees it. Cameras the machine has mounted
# are taken out of that namespace (only there), so that the program finds exactly this one. Checks that the program finds the camera by itself when started from another folder,
# writes nothing there, and that the drive can be unmounted, without force, while the program
# runs, after which the program ends by itself.
# Usage: camera-mount-test.sh PROGRAM SAMPLE_ACTIONCONFIG
set -euo pipefail
program=$(realpath "$1")
sample=$(realpath "$2")
skip=77

if [ -z "${CAMERA_MOUNT_NAMESPACE:-}" ]; then
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "SKIPPED: no mount namespace here (needs root or CAP_SYS_ADMIN)"
        exit $skip
    fi
    exec env CAMERA_MOUNT_NAMESPACE=1 unshare --mount --propagation private "$0" "$@"
fi

scratch=$(mktemp -d)
camera=$scratch/CAMERA
start=$scratch/start
runtime=$scratch/runtime
mkdir -p "$camera" "$start" "$runtime"
chmod 700 "$runtime"
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    umount "$camera" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Every mount point holding a camera, its "\040"-style escapes undone.
other_cameras() {
    local point
    while read -r _ _ _ _ point _; do
        point=$(printf '%b' "${point//\\/\\0}")
        if [ "$point" != / ] && [ -f "$point/ActionConfig" ]; then
            printf '%s\n' "$point"
        fi
    done </proc/self/mountinfo
}
while IFS= read -r point; do
    umount --lazy "$point" || { echo "FAIL: cannot hide the camera at $point"; exit 1; }
done < <(other_cameras | sort -ru)
if [ -n "$(other_cameras)" ]; then
    echo "FAIL: cameras still seen: $(other_cameras)"
    exit 1
fi

if ! mount -t tmpfs -o size=4m tmpfs "$camera" 2>/dev/null; then
    echo "SKIPPED: cannot mount a tmpfs here"
    exit $skip
fi
cp "$sample" "$camera/ActionConfig"

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
    for _ in $(seq "$2"); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Started from an empty folder, with no DRIVE: the camera is the one mounted file system whose
# root holds "ActionConfig".
cd "$start"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime "$program" &
pid=$!

# Start-up writes the settings and language files on the camera before the window opens; the
# window's set-up then writes and removes its header picture.
if ! wait_for '[ -d "$camera/Language" ] && [ -f "$camera/setting.ini" ]' 200; then
    echo "FAIL: the program did not start on the mounted camera"
    exit 1
fi
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended instead of showing its window"
    exit 1
fi
if [ -n "$(ls -A "$start")" ]; then
    echo "FAIL: files appeared in the starting folder: $(ls -A "$start")"
    exit 1
fi
if [ -e "$camera/tmp.bmp" ]; then
    echo "FAIL: the header picture was left on the camera"
    exit 1
fi

# The desktop's Eject: a plain unmount, which fails with "target is busy" while the program
# keeps its working directory or a file open on the drive.
if ! umount "$camera"; then
    echo "FAIL: the camera could not be unmounted while the program ran"
    exit 1
fi

# The connection watch then finds the camera gone and the program ends by itself.
if ! wait_for '! kill -0 "$pid" 2>/dev/null' 100; then
    echo "FAIL: the program still runs after its camera was unmounted"
    exit 1
fi
status=0
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "FAIL: the program ended with status $status"
    exit 1
fi
if [ -n "$(ls -A "$start")" ]; then
    echo "FAIL: files appeared in the starting folder: $(ls -A "$start")"
    exit 1
fi
echo "camera found, unmounted while the program ran, program ended"
