# Sourced by the window's benchmark scripts: the tools they need, a virtual X display of their
# own, and the program under measure opened on it, one program at a time.
#
# bench_setup NAME KARVEN [BARE_WINDOW]: installs what is missing, checks both programs, starts
# the display; $karven and $bare_window hold the programs' paths (the bare window by default
# beside the game's build, in BUILD/bench/). Any failure ends the script with a message naming NAME.

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
source "$KARVEN_ROOT/tests/window/virtual_display.sh"
export LC_ALL=C  # $EPOCHREALTIME with a point, whatever the user's locale

bench_fail() {
    echo "$bench_name: $*" >&2
    exit 1
}

bench_setup() {
    bench_name="$1"
    need_packages xvfb xdotool x11-apps
    karven="$(realpath -m "$2")"
    bare_window="$(realpath -m "${3:-$(dirname "$karven")/../bench/bare_window}")"
    [[ -x "$karven" ]] || bench_fail "no karven at $karven"
    [[ -x "$bare_window" ]] || bench_fail "no bare_window at $bare_window (it is built with the window host)"
    work="$(mktemp -d)"
    start_virtual_display "$work" || bench_fail "Xvfb did not start: $(tail -1 "$work/xvfb.log")"
}

now_us() { echo "${EPOCHREALTIME/./}"; }

# open_window TITLE PROGRAM ARG...: ends the program opened before, starts this one and waits
# for its window; $game_pid, $window and $shown_ms (start to window, including the poll) are set.
open_window() {
    local title="$1" start_us
    shift
    if [[ -n "$game_pid" ]]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    start_us=$(now_us)
    (cd "$work" && exec "$@" >/dev/null 2>"$work/stderr") &
    game_pid=$!
    window=""
    for _ in $(seq 2000); do
        window="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)"
        [[ -n "$window" ]] && break
        kill -0 "$game_pid" 2>/dev/null || bench_fail "$1 ended before its window opened: $(cat "$work/stderr")"
        sleep 0.002
    done
    [[ -n "$window" ]] || bench_fail "no window titled $title appeared"
    shown_ms=$((($(now_us) - start_us) / 1000))
}

# look: a digest of the window's pixels as the X server holds them.
look() { xwd -silent -id "$window" | md5sum; }

# wait_settled: waits until the window's picture has stood still for a second (at most 15 s).
wait_settled() {
    local last="" same=0 now
    for _ in $(seq 150); do
        now="$(look)"
        if [[ "$now" == "$last" ]]; then ((++same >= 10)) && return 0; else same=0; fi
        last="$now"
        sleep 0.1
    done
    bench_fail "the picture of $window still changes after 15 s"
}
