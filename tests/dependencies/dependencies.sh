#!/usr/bin/env bash
# dependencies.sh SOURCE_DIR: checks that dependencies run one way, as the README's developers'
# section says, in every #include "..." line of the program's folders and in every
# target_link_libraries of their CMakeLists.txt. Prints each breach and fails when there is one.
set -euo pipefail

root="${1:?usage: dependencies.sh SOURCE_DIR}"
cd "$root"

# What each folder may use besides itself. platform/* is any host's folder (platform/sdl, ...);
# a header named alone is the only one of its folder that may be included (and that folder's
# library linked).
declare -A allowed=(
    [platform]=""
    [platform/kit]="platform"
    [platform/*]="platform platform/kit"
    [grap]="platform"
    [mous]="platform"
    [klav]="platform"
    [kurs]="platform klav"
    [game]="platform grap mous kurs klav"
    [app]="platform platform/kit platform/* grap mous kurs klav analyst"
    [tools]="platform platform/kit platform/headless grap mous kurs klav"
    [analyst]="game/field.h platform/devices.h"
)
# The mains, which put a host and the game together: only they include the game besides game/,
# and they may use the analyst beside it.
mains_pattern='^(app/main\.cpp|platform/web/web_main\.cpp|tools/[a-z_]*_main\.cpp)$'
# Folders that are no part of the program: the tests and benchmarks use whatever they test.
skipped_pattern='^(tests|bench|fuzz)$'

failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}

# The folder a path belongs to: platform/NAME for a folder inside platform/, else the top folder.
folder_of() {
    local path="$1"
    if [[ "$path" == platform/*/* ]]; then
        path="${path#platform/}"
        echo "platform/${path%%/*}"
    elif [[ "$path" == */* ]]; then
        echo "${path%%/*}"
    else
        echo "."
    fi
}

# The rule's key for a folder: a host's folder is platform/*.
rule_of() {
    case "$1" in
        platform | platform/kit) echo "$1" ;;
        platform/*) echo "platform/*" ;;
        *) echo "$1" ;;
    esac
}

# True when folder `from` may use folder `to`: header `header` of it, or its library when no
# header is given.
may_use() {
    local from="$1" to="$2" header="${3:-}" rule entry
    [[ "$from" == "$to" ]] && return 0
    rule="$(rule_of "$from")"
    for entry in ${allowed[$rule]}; do
        if [[ "$entry" == "$to" ]]; then return 0; fi
        if [[ "$entry" == *.h && "$(folder_of "$entry")" == "$to" && ( -z "$header" || "$entry" == "$header" ) ]]; then
            return 0
        fi
        if [[ "$entry" == "platform/*" && "$to" == platform/* && "$to" != platform/kit ]]; then return 0; fi
    done
    return 1
}

# The program's sources: every C++ file outside build trees (a folder with a CMakeCache.txt, or
# build* at the top, where scripts/windows keeps the libraries it builds),
# hidden folders and the skipped folders.
mapfile -t sources < <(
    find . -mindepth 1 \( -name '.*' -o -name node_modules -o -path './build*' -o -exec test -e '{}/CMakeCache.txt' \; \) \
        -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)

for file in "${sources[@]}"; do
    from="$(folder_of "$file")"
    [[ "$from" =~ $skipped_pattern ]] && continue
    if [[ -z "${allowed[$(rule_of "$from")]+set}" ]]; then
        fail "$file: the folder $from has no rule in tests/dependencies/dependencies.sh: say what it may include"
        continue
    fi
    while IFS=: read -r line text; do
        if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            header="${BASH_REMATCH[1]}"
            if [[ "$header" != */* ]]; then
                fail "$file:$line: \"$header\" is not named from the top of the tree"
                continue
            fi
            to="$(folder_of "$header")"
            if [[ ("$to" == game || "$to" == analyst) && "$file" =~ $mains_pattern ]]; then continue; fi
            may_use "$from" "$to" "$header" || fail "$file:$line: $from may not include $header"
        elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL|emscripten) ]]; then
            [[ "$(rule_of "$from")" == "platform/*" ]] ||
                fail "$file:$line: only a host's own folder includes ${BASH_REMATCH[1]}"
        elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(windows|shlobj|knownfolders)\.h\> ]]; then
            # Windows' own code stands in files of its own beside their POSIX twins.
            [[ "$from" == platform* && "$(basename "$file")" == *windows* ]] ||
                fail "$file:$line: only the Windows files of platform/ (NAME_windows.cpp) include ${BASH_REMATCH[1]}.h"
        fi
    done < <(grep -n '#[[:space:]]*include' "$file" || true)
done

# Which folder each library of ours is made in.
declare -A library_folder=()
while IFS= read -r list; do
    for library in $(tr '\n' ' ' <"$list" | grep -oE 'add_library\([[:space:]]*[A-Za-z0-9_]+' | sed -E 's/add_library\([[:space:]]*//'); do
        library_folder[$library]="$(folder_of "$list")"
    done
done < <(printf '%s\n' */CMakeLists.txt platform/*/CMakeLists.txt)

for list in */CMakeLists.txt platform/*/CMakeLists.txt; do
    from="$(folder_of "$list")"
    [[ "$from" =~ $skipped_pattern || -z "${allowed[$(rule_of "$from")]+set}" ]] && continue
    holds_main=0
    for file in "${sources[@]}"; do
        if [[ "$(folder_of "$file")" == "$from" && "$file" =~ $mains_pattern ]]; then holds_main=1; fi
    done
    for library in $(tr '\n' ' ' <"$list" | grep -oE 'target_link_libraries\([^)]*\)' | grep -oE 'karven_[A-Za-z0-9_]+'); do
        to="${library_folder[$library]:-}"
        [[ -z "$to" ]] && continue  # an executable, or a library of the system
        if [[ ("$to" == game || "$to" == analyst) && $holds_main == 1 ]]; then continue; fi
        may_use "$from" "$to" || fail "$list: $from may not link $library (made in $to/)"
    done
done

if ((failures > 0)); then
    echo "$failures breaches of the dependency rule" >&2
    exit 1
fi
echo "dependencies: every include and link runs one way (${#sources[@]} files)"
