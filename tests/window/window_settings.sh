#!/usr/bin/env bash
# The player's settings and locale in the window: the language comes from --lang, else the
# settings file, else the locale; a damaged settings file gives one line and the game starts.
# Which language a game has is read from its recording, which names it. Full screen switched
# with F11 is kept for the next start. F12 saves into capture_dir, made when first needed, and
# the title says for a while what was saved, or why nothing could be.
#
# Usage: window_settings.sh KARVEN
# Skips (exit 0, with a message) where Xvfb, xdotool, xprop or xwininfo is missing or no display
# server starts; fails on anything else.
set -euo pipefail

karven="$(realpath "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_window_test window_settings xdotool xprop xwininfo

settings="$XDG_CONFIG_HOME/karven/karven.conf"
mkdir -p "$(dirname "$settings")"

# game LANGUAGE SETTINGS ENV... -- ARGUMENTS...: starts karven with the settings file holding
# SETTINGS (none when empty) and the environment's words, ends it once its window shows, and
# fails unless its recording is in LANGUAGE.
game() {
    local language="$1" contents="$2" environment=()
    shift 2
    while [[ "$1" != -- ]]; do environment+=("$1"); shift; done
    shift
    rm -f "$settings" game.txt
    [[ -z "$contents" ]] || printf '%s\n' "$contents" >"$settings"
    env "${environment[@]}" "$karven" --record game.txt "$@" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    wait_for_window "$game_pid"
    kill "$game_pid"
    wait_end 30
    local said=ru replayed=0
    if grep -qx 'lang en' game.txt; then said=en; fi
    "$karven" --headless game.txt >/dev/null 2>&1 || replayed=$?
    [[ "$replayed" == 0 ]] || fail "the recording of a game ended by a signal replays with status $replayed"
    [[ "$said" == "$language" ]] ||
        fail "with ${environment[*]} $*, settings '$contents', the game is in $said, not $language"
}

game ru "" --
game en "" LANG=en_US.UTF-8 --
game ru "" LANG=ru_RU.UTF-8 --
game ru "" LANG=en_US.UTF-8 LC_ALL=ru_RU.UTF-8 --
game en "lang = en" --
game ru "lang = ru" LANG=en_US.UTF-8 --
game ru "lang = en" -- --lang ru
[[ ! -s "$work/stderr" ]] || fail "karven said: $(cat "$work/stderr")"

game ru "lang = de" LANG=C --
[[ "$(cat "$work/stderr")" == "karven: $settings: line 1: lang takes ru or en, not 'de'; the settings are the defaults" ]] ||
    fail "a damaged settings file gave: $(cat "$work/stderr")"

geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                  /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
geometry_is() { [[ "$(geometry)" == "$1" ]]; }
title() { xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
title_matches() { [[ "$(title)" =~ $1 ]]; }
kept() { grep -qx "$1" "$settings"; }
start() {
    "$karven" "$@" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    wait_for_window "$game_pid"
    xdotool windowfocus --sync "$window"
}
stop() {
    kill "$game_pid"
    wait_end 30
}

# F11 in one game, full screen at the start of the next, and F11 there keeps the window.
rm -f "$settings"
start
xdotool key --window "$window" F11
wait_until 30 "F11 did not keep full screen in the settings: $(cat "$settings" 2>/dev/null)" kept 'fullscreen = true'
stop
start
wait_until 30 "the next start is not in full screen: $(geometry)" geometry_is "0 0 1920 1080"
xdotool key --window "$window" F11
wait_until 30 "F11 did not keep the window in the settings" kept 'fullscreen = false'
stop

# F12 into capture_dir, which is made; the title names what was saved, then goes back.
printf 'capture_dir = %s\n' "$work/shots/new" >"$settings"
start
xdotool key --window "$window" F12
shot_saved() { compgen -G "$work/shots/new/karven-*.png" >/dev/null; }
wait_until 30 "F12 saved nothing into capture_dir" shot_saved
shot="$(compgen -G "$work/shots/new/karven-*.png")"
grep -qx "screenshot $shot" "$work/stdout" || fail "karven did not name $shot: $(cat "$work/stdout")"
wait_until 30 "the title does not name ${shot##*/}: $(title)" title_matches "^KARVEN — saved ${shot##*/}\$"
wait_until 30 "the title does not go back to KARVEN: $(title)" title_matches '^KARVEN$'
stop

# A capture_dir that cannot be made: the title and standard error say why.
printf 'capture_dir = /proc/karven-shots\n' >"$settings"
start
xdotool key --window "$window" F12
wait_until 30 "the title does not say that nothing was saved: $(title)" \
    title_matches '^KARVEN — cannot make the folder karven-shots: '
stop
grep -q '^karven: cannot make the folder /proc/karven-shots for screenshots and movies: ' "$work/stderr" ||
    fail "karven did not say that the capture folder cannot be made: $(cat "$work/stderr")"
echo "window_settings: the language from --lang, the settings and the locale; a damaged file; full screen kept;"\
    "F12 into capture_dir with the title saying so: passed"
