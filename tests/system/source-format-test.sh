#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source and header of the project is laid out as .clang-format says, so that a
# change shows what it changes, not lines reflowed by the next editor.
# Usage: source-format-test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "FAIL: clang-format is not installed"; exit 1; }
mapfile -t sources < <(find . \( -path ./build -o -path './build-*' -o -path ./.git \
    -o -path ./tests/data -o -path ./fuzz/corpus \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$format" --dry-run -Werror "${sources[@]}" 2>"$report"; then
    echo "FAIL: not laid out as .clang-format says (clang-format -i fixes them):"
    grep -o '^[^:]*' "$report" | sort -u
    exit 1
fi
echo "${#sources[@]} sources laid out as .clang-format says"
