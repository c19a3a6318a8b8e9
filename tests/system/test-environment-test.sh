#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the layer test programs runs with the whole environment the suite sets for them:
# the build's own lock folder (without it the programs put their lock files in /tmp) and the time
# zone the expected values are worked out in. Read from CTest's own list of the tests, as it will
# run them.
# Usage: test-environment-test.sh CTEST BUILD_DIR RUNTIME_FOLDER
set -euo pipefail
ctest=$1
build=$2
runtime=$3

# CTest writes one JSON value a line: a test's command comes first, then its name and properties.
"$ctest" --test-dir "$build" --show-only=json-v1 | awk -v runtime="XDG_RUNTIME_DIR=$runtime" '
    function finish() {
        if (layer) {
            layers++
            if (!zone || !folder) {
                print "FAIL: " name " runs without" (zone ? "" : " TZ") (folder ? "" : " " runtime)
                failures++
            }
        }
        layer = zone = folder = 0
        name = ""
    }
    /"command" :/ { finish(); program = 1; next }
    program && /"/ { layer = $0 ~ /\/tests\/test-[a-z0-9]+",?$/; program = 0; next }
    /"name" :/ && name == "" { name = $0; sub(/^[^:]*: "/, "", name); sub(/",?$/, "", name) }
    $0 ~ "\"TZ=Europe/Berlin\"" { zone = 1 }
    index($0, "\"" runtime "\"") { folder = 1 }
    END {
        finish()
        if (layers == 0) { print "FAIL: CTest lists no test of a layer test program"; exit 1 }
        if (failures) exit 1
        print layers " tests of the layer test programs, each with its whole environment"
    }'
