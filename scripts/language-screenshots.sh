#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots of docs/screenshots/languages/: the General page, the Reset All question
# and the date and time dialog in each of the nine languages, offscreen, on a fresh copy of the
# demo drive.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
out="$root/docs/screenshots/languages"
driver="$build_dir/app/action-companion-driver"

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
index=0
for language in English French German Italian Japanese Spanish Korean Simplified-Chinese \
    Traditional-Chinese; do
    drive="$work/$language"
    cp -r "$root/scripts/demo-drive" "$drive"
    printf '%s\n' "select MainWindow LanguageList $index" 'wait 200' \
        "grab MainWindow $out/$language-general.png" 'click SettingsHost ResetAll' 'wait 200' \
        "grab MainWindow $out/$language-reset-all.png" 'click ResetQuestion Cancel' 'wait 200' \
        'click GeneralPage SetClock' 'wait 300' "grab MainWindow $out/$language-date-time.png" \
        'click DateTimeSet Back' 'wait 200' quit |
        XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen "$driver" "$drive" >/dev/null
    index=$((index + 1))
done
echo "Screenshots in $out"
