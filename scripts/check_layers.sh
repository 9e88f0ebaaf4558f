#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Holds the layer order of the tree: a file may include only its own layer and the layers
# below it. Order: host/runtime < host/graphics < host/ui < foundation < resources <
# component folders < examples. The backends (host/platform/headless, host/platform/sdl) sit
# beside host/ui, which knows only host/platform/Backend.h; the graphics internals (raster/,
# text/, codecs/) are included by host/graphics and its tests only. A component folder
# includes no other component folder, except the report list, the displays and the
# instruments, which use the numeric text routines of numeric_entry.
# Prints every offending include and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

components="report_list folder_tree table_editor calendar selectors numeric_entry displays instruments buttons"
host_public='host/(runtime|graphics|ui)/|host/platform/Backend\.h'
graphics_internal='host/graphics/(raster|text|codecs)/'

# allowed <file> -> extended regex of the include paths the file may use
allowed() {
    local f=$1 own
    case $f in
        host/runtime/*) echo 'host/runtime/' ;;
        host/graphics/*) echo 'host/(runtime|graphics)/' ;;
        host/ui/*) echo 'host/(runtime|graphics|ui)/|host/platform/Backend\.h' ;;
        host/platform/headless/*) echo 'host/(runtime|graphics|ui)/|host/platform/(Backend\.h|headless/)' ;;
        host/platform/sdl/*) echo 'host/(runtime|graphics|ui)/|host/platform/(Backend\.h|sdl/)' ;;
        host/platform/*) echo 'host/(runtime|graphics|ui)/|host/platform/(Backend\.h|headless/)' ;;
        foundation/*) echo "$host_public|foundation/" ;;
        resources/*) echo "$host_public|resources/" ;;
        *)
            own=${f%%/*}
            case " $components " in
                *" $own "*)
                    local extra=""
                    case $own in report_list | displays | instruments) extra="|numeric_entry/" ;; esac
                    echo "$host_public|foundation/|resources/|$own/$extra"
                    ;;
                *) echo "" ;;  # tests, benchmarks, fuzzers and examples may use everything
            esac
            ;;
    esac
}

status=0
while IFS= read -r f; do
    rule=$(allowed "$f")
    while IFS= read -r line; do
        inc=${line#*\"}
        inc=${inc%%\"*}
        # Only the tree's own headers (paths with a folder) are checked.
        [[ $inc == */* ]] || continue
        if [[ -n $rule ]] && ! [[ $inc =~ ^($rule) ]]; then
            echo "$f includes $inc (a higher layer or another component)"
            status=1
        fi
        if [[ $inc =~ ^($graphics_internal) ]]; then
            case $f in
                host/graphics/* | tests/host/graphics/* | fuzz/*) ;;
                *) echo "$f includes $inc (an internal of the graphics layer)"; status=1 ;;
            esac
        fi
        if [[ $inc =~ ^host/platform/(headless|sdl)/ ]]; then
            case $f in
                host/platform/* | tests/* | examples/* | fuzz/* | bench/*) ;;
                *) echo "$f includes $inc (a backend)"; status=1 ;;
            esac
        fi
    done < <(grep -E '^\s*#\s*include\s+"' "$f" || true)
done < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp')

[ $status -eq 0 ] && echo "layers: every include points downwards"
exit $status
