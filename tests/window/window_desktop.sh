#!/usr/bin/env bash
# The window as the desktop sees it, on a virtual X display with no window manager: a --scale
# too large for the desktop is reduced with a message; the window asks for at least 640 x 480;
# the title says when the Cyrillic layout is on; F11 covers the whole display and gives the
# window back, all of the picture showing; started with its standard streams closed, or with
# standard output full or a pipe nobody reads, it plays and records as ever and ends with
# status 4; a DISPLAY that cannot be opened is named in the one line karven says.
#
# Usage: window_desktop.sh KARVEN
# Skips (exit 0, with a message) where Xvfb, xdotool, xprop, xwininfo or ImageMagick is missing
# or no display server starts; fails on anything else.
set -euo pipefail

karven="$(realpath "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_window_test window_desktop xdotool xprop xwininfo import convert

# geometry: "X Y WIDTH HEIGHT" of the window on the display.
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                  /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# wait_for WHAT COMMAND...: retries COMMAND until it succeeds, for as long as a busy machine
# may need.
wait_for() { wait_until 30 "$@"; }
title_is() { [[ "$(xprop -id "$window" _NET_WM_NAME)" == "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]]; }
geometry_is() { [[ "$(geometry)" == "$1" ]]; }
# The colour of one pixel of the whole display, as ImageMagick names it.
display_pixel() {
    import -window root "$work/root.png"
    convert "$work/root.png" -format "%[pixel:p{$1,$2}]" info:
}

"$karven" --scale 16 >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
wait_for_window "$game_pid"
grep -qx 'karven: --scale 16 is larger than the desktop (1920 x 1080): the window opens at --scale 2' "$work/stderr" ||
    fail "no message that --scale 16 does not fit: $(cat "$work/stderr")"
wait_for "the window is not 1280 x 960 in the middle: $(geometry)" geometry_is "320 60 1280 960"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 640 by 480' ||
    fail "the window does not ask for at least 640 x 480: $(xprop -id "$window" WM_NORMAL_HINTS)"

xdotool windowfocus "$window"
xdotool key ctrl+alt+s
wait_for "the title does not show the Cyrillic layout: $(xprop -id "$window" _NET_WM_NAME)" title_is "KARVEN — РУС"
xdotool key ctrl+alt+s
wait_for "the title does not go back to KARVEN: $(xprop -id "$window" _NET_WM_NAME)" title_is "KARVEN"

# Full screen at 1920 x 1080: the picture is 1440 x 1080 between bars 240 pixels wide.
xdotool key F11
wait_for "F11 does not cover the display: $(geometry)" geometry_is "0 0 1920 1080"
corner_shown() { [[ "$(display_pixel 1679 1079)" != "srgb(0,0,0)" ]]; }
wait_for "in full screen the picture's bottom right corner is not shown" corner_shown
[[ "$(display_pixel 1700 540)" == "srgb(0,0,0)" ]] || fail "in full screen the bar right of the picture is not black"
xdotool key F11
wait_for "F11 again does not give the window back: $(geometry)" geometry_is "320 60 1280 960"
[[ ! -s "$work/stdout" ]] || fail "karven printed: $(cat "$work/stdout")"
[[ "$(wc -l <"$work/stderr")" == 1 ]] || fail "karven said more than the --scale line: $(cat "$work/stderr")"
kill "$game_pid"
wait "$game_pid" || true
game_pid=""

# Started with its standard streams closed, the window plays as ever: F12 saves a screenshot
# whose name goes nowhere, not into the display's connection or the recording; Esc Esc ends the
# game, with status 4 for the line that could not be written, and the recording replays.
# Standard output on a full device or a pipe nobody reads: the screenshot is saved, standard
# error says that its line was lost, the game plays on to its end and the recording's closing
# line, and the status is 4.
screenshot_saved() { compgen -G "$XDG_PICTURES_DIR/KARVEN/karven-*.png" >/dev/null; }
for output in closed full pipe; do
    rm -f "$XDG_PICTURES_DIR"/KARVEN/karven-*.png
    case "$output" in
        closed) "$karven" --record "$output.txt" <&- >&- 2>&- & ;;
        full) "$karven" --record "$output.txt" >/dev/full 2>"$work/stderr" & ;;
        pipe) "$karven" --record "$output.txt" > >(exec 0<&-) 2>"$work/stderr" & ;;
    esac
    game_pid=$!
    wait_for_window "$game_pid"
    xdotool key --window "$window" F12
    wait_for "with standard output $output, F12 saved no screenshot" screenshot_saved
    xdotool key --window "$window" Escape
    sleep 0.6
    xdotool key --window "$window" Escape 2>/dev/null || true  # the window may be gone before xdotool is done
    wait_end 30
    [[ "$status" == 4 ]] || fail "with standard output $output, karven ended with status $status"
    [[ "$(tail -1 "$output.txt")" == "# the program ended" ]] ||
        fail "with standard output $output, the recording ends with: $(tail -1 "$output.txt")"
    if [[ "$output" != closed ]]; then
        grep -q '^karven: cannot write to standard output: ' "$work/stderr" ||
            fail "with standard output $output, karven said: $(cat "$work/stderr")"
    fi
    "$karven" --headless "$output.txt" >"$work/stdout" 2>"$work/stderr" ||
        fail "the recording made with standard output $output does not replay: $(cat "$work/stderr")"
done

# A display that no server serves.
status=0
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:99999 "$karven" >"$work/stdout" 2>"$work/stderr" || status=$?
[[ "$status" == 1 ]] || fail "karven without its display ended with status $status, not 1"
[[ "$(cat "$work/stderr")" == "karven: cannot open the X display ':99999' that DISPLAY names; karven --headless SCRIPT plays without one" ]] ||
    fail "karven without its display said: $(cat "$work/stderr")"
echo "window_desktop: --scale reduced, minimum size, title, full screen without a window manager, closed and failing streams, display named: passed"
