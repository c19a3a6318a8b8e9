#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a desktop needs: the program,
# a valid desktop entry, its icon at every size, valid AppStream metainfo and the man page. Then
# makes the Debian package, unpacks it into a scratch root and runs the program from there.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.actioncompanion.ActionCompanion
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/action-companion" ] || fail "no program in bin/"
desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry names another icon"
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "no ${size}px icon"
    elif ! file "$icon" | grep -q "PNG image data, $size x $size"; then
        fail "the ${size}px icon is $(file -b "$icon")"
    fi
done
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "metainfo does not validate"; }
man=$prefix/share/man/man1/action-companion.1
[ -f "$man" ] || fail "no man page"
man -l "$man" >/dev/null 2>"$scratch/man.log" && [ ! -s "$scratch/man.log" ] ||
    { cat "$scratch/man.log"; fail "man page does not format cleanly"; }

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/action-companion_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libcurl4 qt6-qpa-plugins; do
    [[ $depends == *"$library"* ]] || fail "package does not depend on $library: $depends"
done
root=$scratch/root
dpkg -x "$deb" "$root"
# libcurl and the libraries it pulls in are opened on the first transfer, not at every start.
for program in action-companion action-companion-cli; do
    [ -x "$root/usr/bin/$program" ] || fail "package lacks $program"
    ! ldd "$root/usr/bin/$program" | grep -q libcurl || fail "$program links libcurl at start"
done
version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/action-companion" --version) ||
    fail "the packaged program's --version failed"
[[ $version == "action-companion "[0-9]* ]] || fail "--version printed: $version"
[ -f "$root/usr/share/applications/$id.desktop" ] || fail "package lacks the desktop entry"

[ "$failures" -eq 0 ] || exit 1
echo "installed, validated, packaged ($(basename "$deb")) and ran: $version"
