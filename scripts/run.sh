#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on a camera drive: the folder given,
# or a fresh demo drive made from the sample in scripts/demo-drive.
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

cd "$drive"
exec "$build_dir/app/action-companion"
