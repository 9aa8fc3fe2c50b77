#!/usr/bin/env bash
# The game in a real window on a virtual X display, driven by real key presses and clicks:
# the start-up screen shows, Right moves the Receiver, a click on a cell fixes there, Esc and
# Esc end the program with status 0 within 6 s, and the close button, SIGTERM, SIGINT and
# SIGHUP end it with status 0, a recording closed with its closing comment. A recording that
# cannot be written is reported at once and at the end, with status 4. Every F12 screenshot
# must equal the screen that a headless replay of the --record output shows at the same moment,
# pixel for pixel, and so must the pixels the window itself shows at that moment, read from the X
# server, with the replay's picture scaled as the window scales it; a Shift+F12 movie must end
# with the replay's screen where it was saved, stretched to 4:3 as the window shows it, and last as
# long as the virtual time between its keys. Captures go to the pictures folder's KARVEN.
#
# Usage: window_e2e.sh KARVEN CLOSE_WINDOW PRESS_BUTTONS WINDOW_PICTURE
# Skips (exit 0, with a message) where Xvfb, xdotool or ImageMagick is missing or no display
# server starts; fails on anything else.
set -euo pipefail

karven="$(realpath "$1")"
close_window="$(realpath "$2")"
press_buttons="$(realpath "$3")"
window_picture="$(realpath "$4")"

source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_window_test window_e2e xdotool compare convert identify od awk

# start_game ARG...: runs karven in the background and waits for its window.
start_game() {
    "$karven" "$@" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    wait_for_window "$game_pid"
}

# may_end_game XDOTOOL_ARG...: input on which the game may end. The game may close its window on
# a press, before xdotool sends the release, which xdotool then reports as an error; whether the
# game ended, and how, is for the checks that follow to tell.
may_end_game() { xdotool "$@" 2>/dev/null || true; }

screenshot_count=0
shot=""
# screenshot: presses F12; the name of the file it saved goes to $shot, and the pixels the window
# shows meanwhile to SHOT-shown.ppm.
screenshot() {
    xdotool key --window "$window" F12
    screenshot_count=$((screenshot_count + 1))
    wait_until 30 "F12 saved no screenshot" screenshot_saved
    shot="$(grep '^screenshot ' "$work/stdout" | sed -n "${screenshot_count}p" | cut -d' ' -f2)"
    "$window_picture" grab "$window" "${shot%.png}-shown.ppm" || fail "the window's pixels could not be read"
}
screenshot_saved() { (($(grep -c '^screenshot ' "$work/stdout" || true) >= screenshot_count)); }

# receiver_cell FILE.pgm: "column row" of the cell under the middle of the Receiver picture
# (attribute 10) on the Field, by the game's own hit test.
receiver_cell() {
    tail -c $((640 * 350)) "$1" | od -An -v -tu1 -w640 | awk '
        NR >= 17 && NR <= 301 { for (i = 1; i <= 321; ++i) if ($i == 10) {
            x = i - 1; y = NR - 1; if (n++ == 0) { x0 = x1 = x; y0 = y1 = y }
            if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y } }
        END { if (n == 0) print "none"; else print int(((x0 + x1) / 2 + 6) / 32), int(((y0 + y1) / 2 - 9) / 28) }'
}

# top_line_pixels FILE.pgm: how many pixels of the first screen line are drawn (not 0).
top_line_pixels() {
    tail -c $((640 * 350)) "$1" | od -An -v -tu1 -w640 | awk '
        NR <= 16 { for (x = 1; x <= 170; ++x) if ($x != 0) ++n } END { print n + 0 }'
}

# found_at COL ROW FILE.pgm: whether the cell shows a found Transmitter under the Receiver: the
# Receiver's attribute 10 over the Transmitter's 12 gives 6, which nothing else on the Field has.
found_at() {
    local x0=$((32 * $1 - 6)) y0=$((28 * $2 + 9))
    tail -c $((640 * 350)) "$3" | od -An -v -tu1 -w640 | awk -v x0="$x0" -v y0="$y0" '
        NR > y0 && NR <= y0 + 27 { for (i = x0 + 1; i <= x0 + 31; ++i) if ($i == 6) ++n } END { exit !(n > 0) }'
}

# --- a game: start-up, Right, a click, Esc and Esc, recorded ---------------------------------
start_game --scale 2 --record "$work/session.txt"
sleep 1.5
screenshot
shot_start="$shot"
xdotool key --window "$window" shift+F12
xdotool key --window "$window" Right
sleep 0.5
screenshot
shot_right="$shot"

# The pointer goes where the hand is: onto cell (5, 5) at picture pixel (170, 162), which at
# scale 2 is 2 window pixels across and 960/350 down.
xdotool mousemove --window "$window" $((2 * 170)) $((162 * 960 / 350 + 1))
sleep 0.3
xdotool click --window "$window" 1
sleep 0.8
screenshot
shot_click="$shot"
# A window of another shape: the picture stands between black bars, its columns 1 or 2 pixels wide.
xdotool windowsize --sync "$window" 1000 700
sleep 0.5
screenshot
shot_resized="$shot"
xdotool key --window "$window" shift+F12
movie_saved() { grep -qE '^movie [^ ]+\.gif$' "$work/stdout"; }
wait_until 30 "Shift+F12 saved no movie" movie_saved
movie="$(grep -E '^movie [^ ]+\.gif$' "$work/stdout" | cut -d' ' -f2)"

xdotool key --window "$window" Escape
sleep 0.5
may_end_game key --window "$window" Escape
wait_end 5
[[ "$status" == 0 ]] || fail "Esc and Esc ended karven with status $status"
grep -q '^clock ' session.txt || fail "the recording has no clock line"

# --- the recording replays: each screenshot as the headless host shows it --------------------
awk '/^# screenshot / { sub(/\.png$/, "", $3); print "screen " $3 "-replay.pgm"; print "screen " $3 "-replay.png"; next }
     /^# movie saved / { sub(/\.gif$/, "", $4); print "screen " $4 "-movie-replay.png"; next } { print }' \
    session.txt >replay.txt
replay_status=0
"$karven" --headless replay.txt >replay.out 2>&1 || replay_status=$?
[[ "$replay_status" == 0 ]] || fail "the replay of the recording ended with status $replay_status: $(cat replay.out)"
for shot in "$shot_start" "$shot_right" "$shot_click" "$shot_resized"; do
    base="${shot%.png}"
    [[ -f "$base-replay.png" ]] || fail "the replay wrote no screen for $shot"
    size="$(identify -format '%wx%h' "$shot")"
    [[ "$size" == 1280x960 ]] || fail "$shot is $size, not 1280x960"
    convert "$shot" -sample '640x350!' "$base-window.png"
    differ="$(compare -metric AE "$base-window.png" "$base-replay.png" null: 2>&1 || true)"
    [[ "$differ" == 0 ]] || fail "$shot differs from the replay in $differ pixels"
    "$window_picture" compare "$base-shown.ppm" "$base-replay.png" 2>"$base-shown.log" ||
        fail "the window showed other pixels than the replay when $shot was taken: $(cat "$base-shown.log")"
done

# The movie: its last frame is the replay's screen at the moment it was saved, and its delays
# add up to the whole hundredths between the two Shift+F12 presses.
grep -q "^# movie begun $movie" session.txt || fail "the recording does not note the movie's start"
convert "$movie" -coalesce "${movie%.gif}-frame-%04d.png"
last_frame="$(ls "${movie%.gif}"-frame-*.png | tail -1)"
# It has the 4:3 shape of the window, each row the picture row under it, as a 640 x 480 window
# shows the picture.
[[ "$(identify -format '%wx%h' "$last_frame")" == 640x480 ]] ||
    fail "the movie is $(identify -format '%wx%h' "$last_frame"), not 640x480"
convert "$last_frame" "${last_frame%.png}.ppm"
"$window_picture" compare "${last_frame%.png}.ppm" "${movie%.gif}-movie-replay.png" 2>"$work/movie.log" ||
    fail "the movie's last frame differs from the replay: $(cat "$work/movie.log")"
read -r begun_ms saved_ms <<<"$(awk '/^wait / { ms += int($2 * 1000 + 0.5) }
    /^# movie begun / { b = ms } /^# movie saved / { s = ms } END { print b, s }' session.txt)"
delays="$(identify -format '%T\n' "$movie" | awk '{ s += $1 } END { print s }')"
[[ "$delays" == $((saved_ms / 10 - begun_ms / 10)) ]] ||
    fail "the movie lasts $delays hundredths, not the $(((saved_ms / 10) - (begun_ms / 10))) between its keys"
echo "window_e2e: the movie has $(ls "${movie%.gif}"-frame-*.png | wc -l) frames over $delays hundredths"

# --- what the screens show --------------------------------------------------------------------
read -r start_col start_row <<<"$(receiver_cell "${shot_start%.png}-replay.pgm")"
[[ "$start_col" != none ]] || fail "the start-up screen shows no Receiver"
[[ "$(top_line_pixels "${shot_start%.png}-replay.pgm")" == 0 ]] || fail "the start-up screen has a first line"
read -r right_col right_row <<<"$(receiver_cell "${shot_right%.png}-replay.pgm")"
[[ "$right_col" == $((start_col % 9 + 1)) && "$right_row" == "$start_row" ]] ||
    fail "Right moved the Receiver from ($start_col, $start_row) to ($right_col, $right_row)"
# The field comes from the time of day, so the fix on (5, 5) is a bearing or, now and then, a find.
if found_at 5 5 "${shot_click%.png}-replay.pgm"; then
    click_col=5 click_row=5
    echo "window_e2e: the click found a Transmitter on (5, 5)"
else
    read -r click_col click_row <<<"$(receiver_cell "${shot_click%.png}-replay.pgm")"
    [[ "$click_col" == 5 && "$click_row" == 5 ]] || fail "the click put the Receiver on ($click_col, $click_row), not (5, 5)"
    (($(top_line_pixels "${shot_click%.png}-replay.pgm") > 0)) || fail "the click made no fix"
fi
echo "window_e2e: Receiver on ($start_col, $start_row), after Right ($right_col, $right_row), after the click ($click_col, $click_row)"

# --- the pointer under the hand ---------------------------------------------------------------
# The hand comes in from each side and clicks the middle of a corner cell or of the middle cell:
# each fix is at that cell. A click over the help panel, beyond the pointer's range, changes
# nothing; a click while another window has the focus (the click that brings ours forward) does
# nothing; both buttons at the exit question cancel it, and the left one alone then leaves.
start_game --scale 2 --record "$work/pointer.txt"
screenshot_count=0
sleep 1.5
# at_picture X Y: the window pixel over picture pixel (X, Y) at scale 2.
at_picture() { echo "$((2 * $1 + 1)) $(($2 * 960 / 350 + 1))"; }
pointer_shots=()
for target in "1 1 left" "9 9 right" "1 9 bottom" "9 1 top" "5 5 left"; do
    read -r col row side <<<"$target"
    read -r x y <<<"$(at_picture $((32 * col + 9)) $((28 * row + 22)))"
    eval "$(xdotool getwindowgeometry --shell "$window")"  # X and Y: the window's place
    case "$side" in
        left) xdotool mousemove $((X - 40)) $((Y + y)) ;;
        right) xdotool mousemove $((X + 1320)) $((Y + y)) ;;
        top) xdotool mousemove $((X + x)) $((Y - 40)) ;;
        bottom) xdotool mousemove $((X + x)) $((Y + 1000)) ;;
    esac
    sleep 0.2
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.2
    xdotool click --window "$window" 1
    sleep 0.6
    screenshot
    pointer_shots+=("$col $row $shot")
done
read -r x y <<<"$(at_picture 450 150)"
xdotool mousemove --window "$window" "$x" "$y"
sleep 0.2
xdotool click --window "$window" 1
sleep 0.6
screenshot
shot_panel="$shot"

"$karven" --scale 1 >/dev/null 2>&1 &
other_pid=$!
wait_until 60 "no second window for the focus click" visible_window "$other_pid"
other="$window"
wait_for_window "$game_pid"
xdotool windowmove --sync "$other" 0 0
xdotool windowfocus --sync "$other"
sleep 0.3
read -r x y <<<"$(at_picture $((32 * 7 + 9)) $((28 * 7 + 22)))"
xdotool mousemove --window "$window" "$x" "$y"
sleep 0.2
# A click of the pointer device itself: with no window manager on the display, the focus stays
# with the other window until the test gives it back, as a window manager would on this click.
xdotool click 1
xdotool windowfocus --sync "$window"
sleep 0.6
kill "$other_pid" 2>/dev/null || true
wait "$other_pid" 2>/dev/null || true
screenshot
shot_focus="$shot"

read -r x y <<<"$(at_picture 320 175)"
xdotool mousemove --window "$window" "$x" "$y"
xdotool key --window "$window" Escape
sleep 0.6
# Both buttons go down in one write to the display, as a hand presses them, however busy the
# machine; so do both releases.
"$press_buttons" down 1 3
sleep 0.3
"$press_buttons" up 1 3
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "both buttons at the exit question ended the game"
xdotool key --window "$window" Escape
sleep 0.6
may_end_game click --window "$window" 1
wait_end 8
[[ "$status" == 0 ]] || fail "the left button at the exit question ended karven with status $status"

awk '/^# screenshot / { sub(/\.png$/, "", $3); print "screen " $3 "-replay.pgm"; next } { print }' \
    pointer.txt >pointer-replay.txt
replay_status=0
"$karven" --headless pointer-replay.txt >pointer-replay.out 2>&1 || replay_status=$?
[[ "$replay_status" == 0 ]] || fail "the replay of the pointer session ended with status $replay_status: $(cat pointer-replay.out)"
last_shot=""
for entry in "${pointer_shots[@]}"; do
    read -r col row shot <<<"$entry"
    pgm="${shot%.png}-replay.pgm"
    last_shot="$pgm"
    found_at "$col" "$row" "$pgm" && continue
    read -r at_col at_row <<<"$(receiver_cell "$pgm")"
    [[ "$at_col" == "$col" && "$at_row" == "$row" ]] || fail "a click on the middle of cell ($col, $row) fixed ($at_col, $at_row)"
done
cmp -s "$last_shot" "${shot_panel%.png}-replay.pgm" || fail "a click over the help panel changed the screen"
cmp -s "$last_shot" "${shot_focus%.png}-replay.pgm" || fail "the click that brought the window forward reached the game"
echo "window_e2e: the pointer fixed the corner cells and the middle one; the help panel, a focus click and both buttons at the exit question did nothing"

# --- the close button and the signals ---------------------------------------------------------
# A closed game's recording names its language and ends where the window closed: its replay is
# in English and ends there with status 0, as the window did.
start_game --scale 1 --lang en --record "$work/closed.txt"
sleep 1
"$close_window" "$window" 2>"$work/close.log" ||
    fail "no close message reached window $window: $(cat "$work/close.log")$(kill -0 "$game_pid" 2>/dev/null || echo "; karven had ended: $(cat "$work/stderr")")"
wait_end 10
[[ "$status" == 0 ]] || fail "the close button ended karven with status $status: $(cat "$work/stderr")"
grep -qx 'lang en' "$work/closed.txt" || fail "the recording of an English game does not say lang en"
[[ "$(tail -2 "$work/closed.txt")" == $'end\n# the window was closed' ]] ||
    fail "the recording of a closed window does not end with end: $(tail -2 "$work/closed.txt")"
replay_status=0
"$karven" --headless "$work/closed.txt" >closed-replay.out 2>&1 || replay_status=$?
[[ "$replay_status" == 0 ]] || fail "the replay of a closed window ended with status $replay_status: $(cat closed-replay.out)"

for signal in TERM INT HUP; do
    start_game --scale 1 --record "$work/signal-$signal.txt"
    sleep 1
    kill -s "$signal" "$game_pid"
    wait_end 10
    [[ "$status" == 0 ]] || fail "SIG$signal ended karven with status $status: $(cat "$work/stderr")"
    [[ "$(tail -1 "$work/signal-$signal.txt")" == "# stopped by a signal" ]] ||
        fail "SIG$signal left the recording without its closing comment"
done

# --- a recording that cannot be written: refused before the window opens, a failure ----------
status=0
timeout 20 "$karven" --scale 1 --record /dev/full 2>"$work/stderr" || status=$?
grep -q "cannot write the recording '/dev/full': it is not a plain file" "$work/stderr" ||
    fail "a recording to /dev/full was not refused: $(cat "$work/stderr")"
[[ "$status" == 4 ]] || fail "a recording to /dev/full ended with status $status, not 4"

echo "window_e2e: passed"
