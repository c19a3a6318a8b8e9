#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes screenshots to look at for lost or clipped text: in each of the nine languages, under
# the style's own colours, a dark and a high-contrast desktop palette, and at 1.5x and 2x
# scale, the General page, the Photo page in time-lapse mode with its interval list, the
# Reset All question and the date and time dialog. Offscreen, on a fresh copy of the demo drive.
# Usage: theme-screenshots.sh [OUT_FOLDER]   (default: build/screenshots/themes)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
out=${1:-$build_dir/screenshots/themes}
driver="$build_dir/app/action-companion-driver"

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# name, palette, scale
looks=("default default 1" "dark dark 1" "contrast contrast 1" "scale1.5 default 1.5"
    "scale2 default 2" "dark-scale2 dark 2")
index=0
for language in English French German Italian Japanese Spanish Korean Simplified-Chinese \
    Traditional-Chinese; do
    for look in "${looks[@]}"; do
        read -r name palette scale <<<"$look"
        drive="$work/$language-$name"
        cp -r "$root/scripts/demo-drive" "$drive"
        shot="$out/$language-$name"
        printf '%s\n' "palette $palette" "select MainWindow LanguageList $index" 'wait 200' \
            "grab MainWindow $shot-general.png" 'click SettingsHost PhotoTab' \
            'click PhotoPage TimeLapse' 'wait 200' "grab MainWindow $shot-photo.png" \
            'click SettingsHost GeneralTab' 'click SettingsHost ResetAll' 'wait 200' \
            "grab MainWindow $shot-reset-all.png" 'click ResetQuestion Cancel' 'wait 200' \
            'click GeneralPage SetClock' 'wait 300' "grab MainWindow $shot-date-time.png" \
            'click DateTimeSet Back' 'wait 200' quit |
            XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" \
                "$driver" "$drive" >/dev/null
    done
    index=$((index + 1))
done
echo "Screenshots in $out"
