#!/usr/bin/env bash
# The window under a window manager (openbox) on a 2560 x 1440 display without a panel: the
# first window is the largest whole multiple of 640 x 480 whose window, title bar and borders
# included, fits the display (2x: 3x would leave its bottom off the screen), all of it on the
# screen. At the exit question, whose pointer keeps to the top line, the desktop's arrow shows
# where the hand is over the field, and hides again where the game's pointer is under it.
#
# Usage: window_manager.sh KARVEN CURSOR_SHOWN
# Skips (exit 0, with a message) where Xvfb, openbox, xdotool, xprop or xwininfo is missing or no
# display server starts; fails on anything else.
set -euo pipefail

karven="$(realpath "$1")"
cursor_shown="$(realpath "$2")"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
virtual_screen=2560x1440x24
start_window_test window_manager openbox xdotool xprop xwininfo

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; stop_virtual_display' EXIT
wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 "openbox did not start: $(cat "$work/openbox.log")" wm_announced

# The frame around the window: "LEFT RIGHT TOP BOTTOM".
frame() { xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'; }
# The window's picture area: "X Y WIDTH HEIGHT".
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                  /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
framed() { [[ -n "$(frame)" ]]; }

"$karven" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_for_window "$game_pid"
wait_until 30 "openbox gave the window no frame" framed
read -r left right top bottom <<<"$(frame)"
((top > 0)) || fail "the window has no title bar: frame $left $right $top $bottom"
sized() { read -r _ _ w h <<<"$(geometry)"; [[ "$w x $h" == "1280 x 960" ]]; }
wait_until 30 "the first window is not 1280 x 960 (2x) within its frame $left $right $top $bottom: $(geometry)" sized
read -r x y w h <<<"$(geometry)"
((x - left >= 0 && y - top >= 0 && x + w + right <= 2560 && y + h + bottom <= 1440)) ||
    fail "the window and its frame ($left $right $top $bottom) leave the screen: $x $y $w $h"

# The hand at driver pixel (X, Y) of the 1280 x 960 picture (350 lines shown as 960 rows).
hand_at() { xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 960 / 350)); }
arrow_is() { [[ "$("$cursor_shown")" == "$1" ]]; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
hand_at 160 150
wait_until 30 "in play the desktop's arrow shows over the field, where the game's pointer is" arrow_is hidden
xdotool key --window "$window" Escape
wait_until 30 "at the exit question the desktop's arrow does not show over the field" arrow_is shown
hand_at 200 8
wait_until 30 "at the exit question the arrow shows on the top line, where the game's pointer is" arrow_is hidden
hand_at 200 100
wait_until 30 "at the exit question the arrow does not show again over the field" arrow_is shown
# N stays: the game's pointer starts again at its place, and comes under the hand once it moves.
xdotool key --window "$window" n
sleep 0.5
hand_at 160 150
wait_until 30 "back in play the arrow still shows over the field" arrow_is hidden
kill "$game_pid"
wait_end 30
echo "window_manager: the first window fits the screen with its frame; the arrow at the exit question: passed"
