#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, header, script and CMake file of the project names its licence in an
# SPDX-License-Identifier line near its top, and the licence text itself is there.
# Usage: licence-lines-test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
[ -f LICENSE ] && grep -q "GNU GENERAL PUBLIC LICENSE" LICENSE || { echo "FAIL: no LICENSE"; exit 1; }
missing=$(find . \( -path ./build -o -path './build-*' -o -path ./.git -o -path ./tests/data \
    -o -path ./fuzz/corpus \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.bash' -o -name '*.cmake' \
    -o -name CMakeLists.txt -o -name '*.1' \) -print |
    while IFS= read -r file; do
        head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
    done)
if [ -n "$missing" ]; then
    echo "FAIL: no SPDX-License-Identifier line in:"
    echo "$missing"
    exit 1
fi
echo "every source names its licence"
