#!/usr/bin/env bash
# The analyst's hints and the kept games in the window. F2 draws the hints over the shown
# picture and the title says so, but the game never sees F2: its recording replays to the same
# screens, so the window's pixels differ from the replay's while the hints show and equal them
# once F2 hides them. A finished game's recording goes into the games folder: one file, which
# replays, and which karven --history lists with its Score; keep_games = false keeps none.
#
# Usage: window_kept.sh KARVEN WINDOW_PICTURE
# Skips (exit 0, with a message) where Xvfb, xdotool or xprop is missing or no display server
# starts; fails on anything else.
set -euo pipefail

karven="$(realpath "$1")"
window_picture="$(realpath "$2")"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_window_test window_kept xdotool xprop

title() { xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
title_is() { [[ "$(title)" == "$1" ]]; }
start() {
    "$karven" --scale 1 "$@" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    wait_for_window "$game_pid"
    xdotool windowfocus --sync "$window"
}

shots=0
# shoot NAME: F12, and the pixels the window shows meanwhile to NAME-shown.ppm; the screenshot's
# path goes to $shot.
shoot() {
    xdotool key --window "$window" F12
    shots=$((shots + 1))
    wait_until 30 "F12 saved no screenshot" saved "$shots"
    shot="$(grep '^screenshot ' "$work/stdout" | sed -n "${shots}p" | cut -d' ' -f2)"
    "$window_picture" grab "$window" "$1-shown.ppm" || fail "the window's pixels could not be read"
}
saved() { (($(grep -c '^screenshot ' "$work/stdout" || true) >= $1)); }

# finish_game: fixes the cells by their row and column, one after another, until the game ends
# (all five found, or the limit): the next key answers the exit question and karven ends.
finish_game() {
    local row column
    for row in 1 2 3 4 5 6 7 8 9; do
        for column in 1 2 3 4 5 6 7 8 9; do
            kill -0 "$game_pid" 2>/dev/null || break 2
            # The game may end on a press, before xdotool sends the release.
            xdotool key --window "$window" "$row" "$column" Return 2>/dev/null || true
            sleep 0.4
        done
    done
    wait_end 60
    [[ "$status" == 0 ]] || fail "the game ended with status $status: $(cat "$work/stderr")"
}

# --- hints on, hints off, then the game to its end, recorded -----------------------------------
start --record "$work/session.txt"
sleep 1.5
xdotool key --window "$window" F2
wait_until 30 "F2 did not say hints in the title: $(title)" title_is "KARVEN — hints"
shoot hinted
hinted="$shot"
xdotool key --window "$window" F2
wait_until 30 "the second F2 did not take hints from the title: $(title)" title_is "KARVEN"
shoot plain
plain="$shot"
finish_game
! grep -q 'F2' session.txt || fail "the recording holds F2"

awk '/^# screenshot / { sub(/\.png$/, "", $3); print "screen " $3 "-replay.png"; next } { print }' \
    session.txt >replay.txt
replayed=0
"$karven" --headless replay.txt >replay.out 2>&1 || replayed=$?
[[ "$replayed" == 0 ]] || fail "the replay of the recording ended with status $replayed: $(cat replay.out)"
for shot in "$hinted" "$plain"; do
    [[ -f "${shot%.png}-replay.png" ]] || fail "the replay wrote no screen for $shot"
done
! "$window_picture" compare hinted-shown.ppm "${hinted%.png}-replay.png" 2>/dev/null ||
    fail "the window showed no hints over the picture while the title said so"
"$window_picture" compare plain-shown.ppm "${plain%.png}-replay.png" 2>plain.log ||
    fail "with the hints hidden the window differs from the replay: $(cat plain.log)"

# --- the game kept: one file, which replays, listed with its Score ----------------------------
games="$XDG_DATA_HOME/karven/games"
kept=("$games"/*)
[[ "$(ls -A "$games" 2>/dev/null)" == "${kept[0]##*/}" && -f "${kept[0]}" ]] ||
    fail "the games folder holds '$(ls -A "$games" 2>/dev/null)', not one game"
replayed=0
"$karven" --headless "${kept[0]}" >kept.out 2>&1 || replayed=$?
[[ "$replayed" == 0 ]] || fail "the kept game replays with status $replayed: $(cat kept.out)"
read -r score fixes <<<"$("$karven" --analyse "${kept[0]}" | awk '$1 == "game" && $3 == "score" { print $4, $6 }')"
[[ -n "$score" ]] || fail "the kept game holds no finished game"
"$karven" --history >history.out 2>&1 || fail "karven --history failed: $(cat history.out)"
name="${kept[0]##*/}"
awk -v day="${name:0:10}" -v score="$score" -v fixes="$fixes" \
    '$1 == day && $4 == score && $5 == fixes { found = 1 } END { exit !found }' history.out ||
    fail "karven --history does not list $name with score $score and $fixes fixes: $(cat history.out)"

# --- keep_games = false: a finished game leaves nothing -----------------------------------------
mkdir -p "$XDG_CONFIG_HOME/karven"
printf 'keep_games = false\n' >"$XDG_CONFIG_HOME/karven/karven.conf"
export XDG_DATA_HOME="$work/data-unkept"
start
finish_game
[[ -z "$(ls -A "$XDG_DATA_HOME/karven/games" 2>/dev/null)" ]] ||
    fail "keep_games = false kept $(ls -A "$XDG_DATA_HOME/karven/games")"
echo "window_kept: hints over the picture only; the finished game kept, replayed and listed; none kept when off: passed"
