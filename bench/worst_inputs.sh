#!/usr/bin/env bash
# The costliest inputs within the documented limits, each run whole with its CPU time and peak
# memory: a script of 999,999 clicks, 1,000 PNG screens, a month of waits, a day at the blinking
# exit question filmed at --movie-scale 4, and karven-draw's costliest 32 KB command strings.
# Exits 1 when one misses its goal: at most 256 MB for any script, at most 1 s of CPU for any
# karven-draw call.
#
# Usage: bench/worst_inputs.sh [BUILD]   (default: build-test)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build-test}")"
karven="$build/app/karven"
draw="$build/tools/karven-draw"
for program in "$karven" "$draw"; do
    [[ -x "$program" ]] || { echo "worst_inputs: no $program" >&2; exit 1; }
done
command -v /usr/bin/time >/dev/null || { echo "worst_inputs: GNU time (/usr/bin/time) is needed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
missed=0

# measure NAME GOAL_MB GOAL_CPU_S COMMAND...: runs it, prints its CPU time and peak memory.
measure() {
    local name="$1" goal_mb="$2" goal_s="$3"
    shift 3
    /usr/bin/time -f '%U %S %M' -o times "$@" >/dev/null 2>err || true
    # GNU time puts "Command exited with non-zero status N" first: a run stopped at the
    # grace after its script (3) or a refused command string (1) counts as well.
    read -r user system kb < <(tail -1 times)
    awk -v name="$name" -v u="$user" -v s="$system" -v kb="$kb" -v mb="$goal_mb" -v cpu="$goal_s" 'BEGIN {
        t = u + s
        printf "%-44s %7.2f s CPU %8.1f MB", name, t, kb / 1024
        if ((mb != "" && kb / 1024 > mb) || (cpu != "" && t > cpu)) { printf "  MISSED (goal: %s MB, %s s)\n", mb, cpu; exit 1 }
        printf "\n"
    }' || missed=1
}

repeat() { awk -v part="$1" -v count="$2" 'BEGIN { for (i = 0; i < count; ++i) printf "%s", part }'; }

{ echo "clock 43200"; repeat $'click left\n' 999999; } >clicks.txt
measure "999,999 clicks" 256 "" "$karven" --headless clicks.txt

{ echo "clock 43200"; repeat $'wait 0.01\nscreen x.png\n' 1000; } >screens.txt
measure "1,000 PNG screens" 256 "" "$karven" --headless screens.txt

printf 'clock 43200\nwait 2678400\n' >month.txt
measure "a month of waits" 256 "" "$karven" --headless month.txt

printf 'clock 43200\nwait 1\nkey Esc\nwait 86400\n' >question.txt
measure "a day at the exit question, --movie-scale 4" 256 "" \
    "$karven" --headless question.txt --movie question.gif --movie-scale 4

comb="C1$(for x in $(seq 1 2 639); do printf 'BM%d,0D340' "$x"; done)BM0,345"
for case in "P1,0P0,1" "C9R1P0,1" "comb:C9R0P0,1"; do
    part="${case#comb:}"
    start=""
    [[ "$case" == comb:* ]] && start="$comb"
    commands="$start$(repeat "$part" $(((32768 - ${#start}) / ${#part})))"
    measure "karven-draw, 32 KB of ${case/comb:/columns, then }" "" 1 "$draw" --commands "$commands" --out x.pgm
done

exit "$missed"
