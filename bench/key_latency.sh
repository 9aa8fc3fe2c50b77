#!/usr/bin/env bash
# How soon a key shows on the screen, in the game's window and in a bare SDL window measured the
# same way on a virtual X display: xdotool presses Right (in the game it moves the Receiver a
# cell), then xwd looks at the window until its pixels change. Each press comes a random 0.2 to
# 0.4 s after the last change, so the presses fall at every moment of the program's pauses.
# The figures include the last look, so they come in steps of about one look's time.
#
# Usage: bench/key_latency.sh [KARVEN [BARE_WINDOW]]
#   (default: build/app/karven, and bare_window from the same build's bench/)
# KARVEN_PRESSES sets the presses in each window (default 40).
set -euo pipefail

source "$(dirname "$0")/open_window.sh"
bench_setup key_latency "${1:-$KARVEN_ROOT/build/app/karven}" "${2:-}"
presses=${KARVEN_PRESSES:-40}
[[ "$presses" =~ ^[1-9][0-9]*$ ]] || bench_fail "KARVEN_PRESSES must be a whole number above 0, not '$presses'"

# press_keys FILE: presses Right $presses times and writes each time to the changed picture, in
# microseconds, one a line.
press_keys() {
    local before start_us changed
    : >"$1"
    for _ in $(seq "$presses"); do
        sleep "0.$((2000 + RANDOM % 2000))"
        before="$(look)"
        xdotool key --delay 0 --window "$window" Right
        start_us=$(now_us)
        changed=""
        for _ in $(seq 500); do
            if [[ "$(look)" != "$before" ]]; then changed=$(now_us); break; fi
        done
        [[ -n "$changed" ]] || bench_fail "a key press did not change the picture of $window"
        echo $((changed - start_us)) >>"$1"
    done
}

# look_ms: the median time of one look, in milliseconds.
look_ms() {
    local start_us
    for _ in $(seq 11); do
        start_us=$(now_us)
        look >/dev/null
        echo $(($(now_us) - start_us))
    done | sort -n | sed -n 6p | awk '{ printf "%.1f", $1 / 1000 }'
}

open_window KARVEN "$karven" --scale 1
wait_settled
game_look_ms=$(look_ms)
press_keys "$work/karven.us"

open_window bare_window "$bare_window"
wait_settled
press_keys "$work/bare.us"

summary() { sort -n "$1" | awk '{ t[NR] = $1 / 1000 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.1f %.1f %.1f\n", m, t[1], t[NR] }'; }
read -r game_median game_min game_max <<<"$(summary "$work/karven.us")"
read -r bare_median bare_min bare_max <<<"$(summary "$work/bare.us")"
awk -v n="$presses" -v look="$game_look_ms" -v gm="$game_median" -v g0="$game_min" -v g1="$game_max" \
    -v bm="$bare_median" -v b0="$bare_min" -v b1="$bare_max" 'BEGIN {
    printf "key to screen over %d presses each (one look at the window takes %s ms)\n", n, look
    printf "  karven         median %6.1f ms   min %6.1f   max %6.1f\n", gm, g0, g1
    printf "  bare window    median %6.1f ms   min %6.1f   max %6.1f\n", bm, b0, b1
    printf "  karven is %.1f ms slower than the bare window (median)\n", gm - bm
}'
