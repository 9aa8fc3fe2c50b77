#!/usr/bin/env bash
# What the window costs on a virtual X display, beside a bare SDL window that waits on events
# 50 ms at a time: the time until the window shows, the memory resident, and the CPU used over
# the same wait (for the game, the wait for a move once the start-up screen is drawn).
#
# Usage: bench/window_cpu.sh [KARVEN [BARE_WINDOW]]
#   (default: build/app/karven, and bare_window from the same build's bench/)
# KARVEN_WAIT_S sets the wait in seconds (default 10).
set -euo pipefail

source "$(dirname "$0")/open_window.sh"
bench_setup window_cpu "${1:-$KARVEN_ROOT/build/app/karven}" "${2:-}"
wait_s=${KARVEN_WAIT_S:-10}
[[ "$wait_s" =~ ^[1-9][0-9]*$ ]] || bench_fail "KARVEN_WAIT_S must be a whole number of seconds above 0, not '$wait_s'"

# cpu_ns: the CPU time of all the program's threads so far, in nanoseconds (the scheduler's
# count, finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.0f", ns }'; }

# measure NAME TITLE PROGRAM ARG...: opens the program and prints its three figures.
measure() {
    local name="$1" t0 t1
    shift
    open_window "$@"
    sleep 1.5
    wait_settled
    t0=$(cpu_ns)
    sleep "$wait_s"
    t1=$(cpu_ns)
    awk -v name="$name" -v ms="$shown_ms" -v used_ns=$((t1 - t0)) -v s="$wait_s" \
        -v rss="$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")" \
        -v peak="$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")" 'BEGIN {
        printf "%s\n", name
        printf "  window shown after     %d ms (including the poll for it)\n", ms
        printf "  resident               %.1f MB (peak %.1f MB)\n", rss / 1024, peak / 1024
        printf "  CPU while waiting      %.2f%% of one core over %d s\n", 100 * used_ns / 1e9 / s, s
    }'
}

measure karven KARVEN "$karven"
measure "bare window" bare_window "$bare_window"
