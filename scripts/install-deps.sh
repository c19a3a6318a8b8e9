#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program needs: `install-deps.sh program` only those to build
# and run it, `install-deps.sh` (or `all`) those of the test suite, the benchmarks, the package
# checks and the sanitizer build as well. Quiet and quick when everything is already there; needs
# root (or sudo) only when something is missing.
set -euo pipefail

program_packages=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev
    libcurl4-openssl-dev ca-certificates libblkid-dev
    libsodium-dev
    libsqlite3-dev libxxhash-dev
    fonts-dejavu-core fonts-noto-cjk fonts-liberation2
)
test_packages=(
    curl minisign openssl
    libgtest-dev googletest libgmock-dev libbenchmark-dev libfuse3-dev fuse3
    xvfb xauth xdotool dbus at-spi2-core python3-pyatspi tmux bash-completion zsh fish
    desktop-file-utils appstream libglib2.0-bin file man-db dpkg-dev lintian systemd
    dosfstools exfatprogs fusefat exfat-fuse
    clang-14 libclang-rt-14-dev clang-format
)

case ${1:-all} in
program) packages=("${program_packages[@]}") ;;
all) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [program|all]" >&2
    exit 1
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
