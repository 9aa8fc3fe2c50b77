#!/usr/bin/env bash
# What a movie costs: whole runs of the won game of docs/won-game.txt (answered with y, so that
# the program ends by itself after its closing screen), headless alone and with --movie, timed
# in turns; prints the median of each, the ratio (the goal: at most 3) and the movie's size
# (the goal: under 300 KB).
#
# Usage: bench/movie_cost.sh [KARVEN] [RUNS]   (default: build-test/app/karven, 101 runs)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
karven="$(realpath "${1:-$root/build-test/app/karven}")"
runs="${2:-101}"
[[ -x "$karven" ]] || { echo "movie_cost: no karven at $karven" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{ cat "$root/docs/won-game.txt"; printf 'wait 0.5\nkey y\n'; } >"$work/won.txt"

# One whole run, in microseconds; a run that does not end by itself stops the benchmark.
run_us() {
    local start end
    start=$(date +%s%N)
    "$karven" --headless "$work/won.txt" "$@" >/dev/null 2>"$work/err" || {
        echo "movie_cost: the run failed: $(cat "$work/err")" >&2
        exit 1
    }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

for _ in $(seq "$runs"); do
    run_us >>"$work/plain"
    run_us --movie "$work/won.gif" >>"$work/movie"
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
plain=$(median "$work/plain")
movie=$(median "$work/movie")
awk -v p="$plain" -v m="$movie" -v runs="$runs" -v bytes="$(stat -c %s "$work/won.gif")" 'BEGIN {
    printf "won game, whole runs (median of %d): headless %.1f ms, with --movie %.1f ms: %.2f times (goal: at most 3)\n",
        runs, p / 1000, m / 1000, m / p
    printf "movie: %.1f KB (goal: under 300 KB)\n", bytes / 1024
}'
