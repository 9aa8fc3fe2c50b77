#!/usr/bin/env bash
# Runs a Windows program under wine in the prefix that KARVEN_WINEPREFIX names (made on first
# use), with wine's own messages off and the arguments that are absolute paths given as Windows
# paths (Z: is the root), as a program started from Windows gets them.
#   wine_run.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
: "${KARVEN_WINEPREFIX:?wine_run.sh: set KARVEN_WINEPREFIX to the wine prefix to run in}"
export WINEPREFIX="$KARVEN_WINEPREFIX" WINEDEBUG="${WINEDEBUG:--all}" LANG=C.UTF-8 LC_ALL=C.UTF-8
args=()
for arg in "$@"; do
    if [[ $arg == /* && ${#args[@]} -gt 0 ]]; then arg="Z:${arg//\//\\}"; fi
    args+=("$arg")
done
exec wine "${args[@]}"
