#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a scratch prefix and checks what a desktop needs: the program,
# a valid desktop entry, its icon at every size, valid AppStream metainfo and the man page. Then
# makes the Debian package, has Debian's package checker look at it (where lintian is installed),
# unpacks it into a scratch root and runs the program from there.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
id=io.github.actioncompanion.ActionCompanion
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tools run here keep their temporary files in the scratch folder: lintian leaves one of its
# databases behind in the temporary folder.
export TMPDIR=$scratch
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/action-companion" ] || fail "no program in bin/"
# An empty entry of a run path makes the loader search the working folder (a card, started from
# it) for every library.
for program in "$prefix"/bin/* "$build/app/action-companion" "$build/cli/action-companion-cli"; do
    if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qE '\[:|::|:\]|\[\]'; then
        fail "$program has an empty run path entry: $(readelf -d "$program" | grep -E 'R(UN)?PATH')"
    fi
done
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
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
file "$svg" | grep -q "SVG Scalable Vector Graphics image" || fail "no scalable icon: $(file -b "$svg")"

# Offered when a camera's card is plugged: a desktop that resolves the card's content type, with
# nothing but this installation in its data folders, names the program, which takes the folder.
# GLib passes over an entry whose program is not on the PATH.
grep -qx 'MimeType=x-content/image-dcf;' "$desktop" || fail "desktop entry takes no camera card"
grep -qx 'Exec=action-companion %f' "$desktop" || fail "desktop entry hands over no folder"
update-desktop-database "$prefix/share/applications"
offered=$(PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$prefix/share XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config \
    gio mime x-content/image-dcf 2>&1) || true
[[ $offered == *"Default application for “x-content/image-dcf”: $id.desktop"* ]] ||
    fail "a plugged card is not offered to the program: $offered"
# The nine languages of the window: English and eight translations of each name.
for key in Name GenericName Comment; do
    translated=$(grep -c "^$key\[" "$desktop")
    [ "$translated" -eq 8 ] || fail "desktop entry's $key has $translated translations, not 8"
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
# Pedantic notes aside (the reverse-DNS id has capitals), the distribution's validator has
# nothing to say: no error, warning or unknown tag.
appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    fail "metainfo does not validate"
grep -q '^[IWE]:' "$scratch/appstream.log" && fail "metainfo has notes beyond pedantic ones"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "metainfo names another licence"
for tag in name summary; do
    translated=$(grep -c "<$tag xml:lang=" "$metainfo")
    [ "$translated" -eq 8 ] || fail "metainfo's $tag has $translated translations, not 8"
done
for program in action-companion action-companion-cli; do
    grep -q "<binary>$program</binary>" "$metainfo" || fail "metainfo does not provide $program"
done
[ "$failures" -eq 0 ] || cat "$scratch/appstream.log"
for page in action-companion action-companion-cli; do
    man=$prefix/share/man/man1/$page.1.gz
    [ -f "$man" ] || fail "no compressed man page for $page"
    other=action-companion-cli
    [ "$page" = "$other" ] && other=action-companion
    zcat "$man" | grep -q "^\.BR $other (1)" || fail "$page's man page does not name $other(1)"
done
for key in Ctrl+O Escape; do
    zcat "$prefix/share/man/man1/action-companion.1.gz" | grep -qx "\.B $key" ||
        fail "the window's man page does not name its key $key"
    man -l "$man" >/dev/null 2>"$scratch/man.log" && [ ! -s "$scratch/man.log" ] ||
        { cat "$scratch/man.log"; fail "$page's man page does not format cleanly"; }
done

# The user service of `watch`: systemd finds nothing wrong with it, and the user's settings
# become watch's options (its command run by hand, with a stand-in program that prints them).
unit=$prefix/lib/systemd/user/action-companion-watch.service
mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR=$scratch/runtime systemd-analyze verify --user --man=no "$unit" ||
    fail "systemd finds fault with the watch service"
mkdir "$scratch/stand-in"
printf '#!/bin/sh\nfor a; do printf "[%%s]" "$a"; done\n' >"$scratch/stand-in/action-companion-cli"
chmod +x "$scratch/stand-in/action-companion-cli"
start=$(sed -e ':join' -e '/\\$/{N;s/\\\n//;b join' -e '}' "$unit" | sed -n 's/^ExecStart=//p')
start=${start//\$\$/\$}
# Each case: SYNC_CLOCK|PRESET|EXEC|the options (an empty setting counts as not set).
while IFS='|' read -r sync preset hook expected; do
    got=$(env -i PATH="$scratch/stand-in:/usr/bin:/bin" SYNC_CLOCK="$sync" PRESET="$preset" \
        EXEC="$hook" bash -c "$start")
    [ "$got" = "$expected" ] || fail "the service's settings $sync|$preset|$hook gave $got"
done <<'CASES'
|||[watch][--sync-clock]
no|||[watch]
yes|night||[watch][--sync-clock][--apply][night]
no||notify-send "Camera ready"|[watch][--exec][notify-send "Camera ready"]
CASES

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/action-companion_*.deb)
if command -v lintian >/dev/null; then
    # Run as root it would say so in a line of its own; that is no finding about the package.
    lintian --allow-root --pedantic --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1
    if grep -q '^[EWP]:' "$scratch/lintian.log"; then
        cat "$scratch/lintian.log"
        fail "lintian finds errors, warnings or pedantic notes in the package"
    fi
else
    echo "lintian is not installed: the package was not checked by it"
fi
doc=usr/share/doc/action-companion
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
grep -q '^License: GPL-3+' "$root/$doc/copyright" || fail "package lacks its copyright file"
zcat "$root/$doc/changelog.gz" | head -n 1 | grep -q "^action-companion (${version#* })" ||
    fail "package lacks a changelog of this version"

[ "$failures" -eq 0 ] || exit 1
echo "installed, validated, packaged ($(basename "$deb")) and ran: $version"
