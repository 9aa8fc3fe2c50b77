#!/usr/bin/env bash
# What the window costs on a virtual X display: the time until the window shows, the memory
# resident, and the CPU used by a 10-second wait in play (the game waiting for a move).
#
# Usage: bench/window_cpu.sh [KARVEN]   (default: build/app/karven)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
karven="$(realpath "${1:-$root/build/app/karven}")"
wait_s=${KARVEN_WAIT_S:-10}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "window_cpu: $tool is not installed" >&2; exit 1; }
done
[[ -x "$karven" ]] || { echo "window_cpu: no karven at $karven" >&2; exit 1; }

work="$(mktemp -d)"
source "$root/tests/window/virtual_display.sh"
start_virtual_display "$work" || { echo "window_cpu: Xvfb did not start: $(tail -1 "$work/xvfb.log")" >&2; exit 1; }

start_ns=$(date +%s%N)
(cd "$work" && exec "$karven" >/dev/null 2>&1) &
game_pid=$!
shown_ns=""
for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name '^KARVEN$' >/dev/null 2>&1; then shown_ns=$(date +%s%N); break; fi
    sleep 0.002
done
[[ -n "$shown_ns" ]] || { echo "window_cpu: no window appeared" >&2; exit 1; }

sleep 1.5  # start-up drawn, the game waiting for a move
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$wait_s"
t1=$(ticks)
rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")

awk -v ms=$(((shown_ns - start_ns) / 1000000)) -v rss="$rss_kb" -v peak="$peak_kb" \
    -v used=$((t1 - t0)) -v hz="$hz" -v s="$wait_s" 'BEGIN {
    printf "window shown after     %d ms (including the poll for it)\n", ms
    printf "resident               %.1f MB (peak %.1f MB)\n", rss / 1024, peak / 1024
    printf "CPU while waiting      %.2f%% of one core over %d s\n", 100 * used / hz / s, s
}'
