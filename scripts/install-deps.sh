#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the program needs to build, run and test. Quiet and quick when
# everything is already there; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev
    libcurl4-openssl-dev curl ca-certificates libblkid-dev
    libsodium-dev minisign openssl
    libsqlite3-dev libxxhash-dev
    libgtest-dev googletest libgmock-dev libbenchmark-dev libfuse3-dev fuse3
    fonts-dejavu-core fonts-noto-cjk fonts-liberation2
    xvfb xauth xdotool dbus at-spi2-core python3-pyatspi
    desktop-file-utils appstream file man-db dpkg-dev lintian
    dosfstools exfatprogs fuse3 fusefat exfat-fuse
    clang-14 libclang-rt-14-dev
)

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
