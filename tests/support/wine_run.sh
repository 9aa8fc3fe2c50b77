#!/usr/bin/env bash
# Runs a Windows program under wine in the prefix that KARVEN_WINEPREFIX names (made on first
# use, with a home folder of its own inside), with wine's own messages off and the arguments that are absolute paths (in a folder that
# exists) given as Windows paths (Z: is the root), as a program started from Windows gets them.
#   wine_run.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
: "${KARVEN_WINEPREFIX:?wine_run.sh: set KARVEN_WINEPREFIX to the wine prefix to run in}"
export WINEPREFIX="$KARVEN_WINEPREFIX" WINEDEBUG="${WINEDEBUG:--all}" LANG=C.UTF-8 LC_ALL=C.UTF-8
# wine links the prefix's Pictures, Documents and the like to the home folder when it makes the
# prefix: a home of the prefix's own keeps what the programs save there out of the player's.
export HOME="$KARVEN_WINEPREFIX/home"
mkdir -p "$HOME"
args=()
for arg in "$@"; do
    # A switch such as cmd's /c is no path: a path has a folder that exists.
    if [[ $arg == /*/* && ${#args[@]} -gt 0 && -d $(dirname "$arg") ]]; then arg="Z:${arg//\//\\}"; fi
    args+=("$arg")
done
exec wine "${args[@]}"
