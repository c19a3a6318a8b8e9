#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the bash completion of action-companion-cli on command lines as typed, with readline's
# usual word breaks and with "=" taken out of them, and compares what it offers. Its language
# names must be the program's own, two of which hold a blank.
# Usage: bash-completion-test.sh COMPLETION_FILE CLI_PROGRAM
set -uo pipefail
completion=$(realpath "$1")
cli=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# shellcheck source=/dev/null
source "$completion"
cd "$scratch" && mkdir "my camera" "other"

default_breaks=$' \t\n"\'><=;|&(:'
# Completes the line $1 (cursor at its end) with word breaks $2; prints the offers, "|"-ended.
offers() {
    COMP_LINE=$1
    COMP_POINT=${#1}
    COMP_WORDBREAKS=$2
    _action_companion_cli
    ((${#COMPREPLY[@]} == 0)) || printf '%s|' "${COMPREPLY[@]}"
}

check() {
    local line=$1 breaks=$2 expected=$3 actual
    actual=$(offers "$line" "$breaks")
    if [[ $actual != "$expected" ]]; then
        echo "FAIL: [$line] offered [$actual], expected [$expected]"
        failures=$((failures + 1))
    fi
}

all_languages="English|French|German|Italian|Japanese|Spanish|Korean|Simplified Chinese|Traditional Chinese|"
no_equals=$' \t\n"\'><;|&(:'
check 'action-companion-cli language ' "$default_breaks" "$all_languages"
check 'action-companion-cli language Simp' "$default_breaks" "Simplified Chinese|"
check 'action-companion-cli language Simplified\ Ch' "$default_breaks" "Simplified Chinese|"
check 'action-companion-cli language "Trad' "$default_breaks" "Traditional Chinese|"
check "action-companion-cli language 'traditional" "$default_breaks" ""
check 'action-companion-cli set language=Simp' "$default_breaks" "Simplified Chinese|"
check 'action-companion-cli set language=Trad' "$no_equals" "language=Traditional Chinese|"
check 'action-companion-cli set tv-type=' "$default_breaks" "PAL|NTSC|"
check 'action-companion-cli set tv-type=N' "$no_equals" "tv-type=NTSC|"
check 'action-companion-cli language "Simplified Chinese" --' "$default_breaks" "--all|--dry-run|--help|--verbose|"
check 'action-companion-cli language Traditional\ Chinese my' "$default_breaks" "my camera|"
check 'action-companion-cli show --all my\ ' "$default_breaks" "my camera|"
check 'action-companion-cli show "o' "$default_breaks" "other|"
check 'action-companion-cli cl' "$default_breaks" "clock|"
check 'action-companion-cli clock s' "$default_breaks" "sync|set|"
check 'action-companion-cli list ' "$default_breaks" ""

# The program names the languages it takes when none is given.
allowed=$("$cli" language 2>&1 >/dev/null | sed -n 's/.*allowed: //p' | head -n 1)
expected_allowed=${all_languages//|/, }
if [[ "$allowed, " != "$expected_allowed" ]]; then
    echo "FAIL: the program takes [$allowed], the completion offers [$all_languages]"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "the completion offers what the program takes, names with blanks as one word"
