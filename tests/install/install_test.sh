#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, as a package or `cmake --install` does, and checks
# what a desktop reads: both programs run from one folder, the menu entry passes desktop-file-validate
# and names the installed program and icon, the metainfo passes appstreamcli (every issue
# counts) and names the menu entry, each icon size is a PNG of that size, and both manual pages
# format without a warning and name every option of their program's --help (karven(6) also
# every script command).
#
# Usage: install_test.sh BUILD_DIR
# Exit status 77 (skipped) where desktop-file-validate, appstreamcli or groff is missing; under CI
# (CI=true) that fails.
set -euo pipefail

build="$(realpath "$1")"
fail() {
    echo "install_test: FAILED: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null 2>&1 && continue
    [[ "${CI:-}" != true ]] || fail "$tool is not installed, and under CI every test runs"
    echo "install_test: skipped: $tool is not installed"
    exit 77
done

dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$dest/usr"
id=org.karven.karven

karven="$(find "$usr" -name karven -type f -perm -u+x)"
[[ -n "$karven" ]] || fail "karven is not installed"
"$karven" --version >/dev/null || fail "the installed karven does not run"
"$karven-draw" --help >/dev/null || fail "the installed karven-draw does not run"

entry="$usr/share/applications/$id.desktop"
[[ -f "$entry" ]] || fail "no menu entry $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx "Exec=${karven#"$dest"}" "$entry" || fail "the menu entry does not start ${karven#"$dest"}"
grep -qx "Icon=$id" "$entry" || fail "the menu entry does not name the icon $id"
grep -q '^Categories=.*Game;' "$entry" || fail "the menu entry is not in the Game category"

metainfo="$usr/share/metainfo/$id.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no metainfo $metainfo"
# Every check, those that reach the network too: the metainfo names no address that does not exist.
appstreamcli validate --strict --pedantic "$metainfo" || fail "appstreamcli refuses $metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not name the menu entry"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo does not give the licence"
for tag in description release; do
    grep -q "<$tag[ >]" "$metainfo" || fail "the metainfo has no <$tag>"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$icon" ]] || fail "no icon $icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [[ "$w x $h" == "$size x $size" ]] || fail "the ${size}x${size} icon is $w x $h"
done

# check_man PAGE PROGRAM: the page formats cleanly and names each --option of PROGRAM --help.
check_man() {
    local page="$1" program="$2" text warnings option
    [[ -f "$page" ]] || fail "no manual page $page"
    text="$(gzip -dc "$page")"
    warnings="$(printf '%s\n' "$text" | groff -man -ww -z -Tutf8 2>&1)"
    [[ -z "$warnings" ]] || fail "$page: $warnings"
    for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "${option//-/\\-}" <<<"$text" || fail "$page does not describe $option of $(basename "$program") --help"
    done
}
check_man "$usr/share/man/man6/karven.6.gz" "$karven"
check_man "$usr/share/man/man1/karven-draw.1.gz" "$karven-draw"

# The script commands: the first word of each line of the command table in --help (after the
# line that introduces it), each of a|b standing for both.
scripts_section="$(gzip -dc "$usr/share/man/man6/karven.6.gz" | sed -n '/^\.SH HEADLESS SCRIPTS/,/^\.SH [^H]/p')"
[[ -n "$scripts_section" ]] || fail "karven(6) has no HEADLESS SCRIPTS section"
commands="$("$karven" --help | sed -n '/^A script has/,/^$/p' | sed -n 's/^  \([a-z][a-z|]*\) .*/\1/p' | tr '|' '\n' | sort -u)"
[[ -n "$commands" ]] || fail "karven --help lists no script commands"
for command in $commands; do
    grep -qw -- "$command" <<<"$scripts_section" || fail "karven(6) does not describe the script command $command"
done
echo "install_test: programs, menu entry, metainfo, six icon sizes and both manual pages pass"
