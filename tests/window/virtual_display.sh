# Sourced by the window's test and benchmark scripts: a virtual X display of their own, with the
# clean-up of it and of the game when the script exits.
#
# start_virtual_display WORK: starts Xvfb (it picks a free display number and writes it to fd 3;
# its screen is $virtual_screen, 1920x1080x24 unless the script sets another),
# exports DISPLAY and the SDL drivers for it, and returns 1 with the reason in WORK/xvfb.log when
# no display comes up. The server does not reset when its last client leaves: a game started
# while it resets, between two games, could not open the display.

xvfb_pid=""
game_pid=""
virtual_display_work=""
stop_virtual_display() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    [[ -n "$virtual_display_work" ]] && rm -rf "$virtual_display_work"
    return 0
}
trap stop_virtual_display EXIT

start_virtual_display() {
    local work="$1"
    virtual_display_work="$work"
    Xvfb -displayfd 3 -screen 0 "${virtual_screen:-1920x1080x24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    [[ -s "$work/display" ]] || { echo "no display number from Xvfb" >>"$work/xvfb.log"; return 1; }
    export DISPLAY=":$(head -1 "$work/display")"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    # The game's settings and folders are the test's own, and the locale gives the Russian game,
    # whatever the machine's player has set.
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures" LANG=C.UTF-8
    unset LC_ALL LC_MESSAGES
}

# wait_until SECONDS WHAT COMMAND...: retries COMMAND until it succeeds; fails with WHAT after
# SECONDS of real time, or at once when the game ($game_pid) has ended, with what it said. The
# bound is for a machine busy with other work: a step that is late must not fail the test.
wait_until() {
    local seconds="$1" what="$2"
    local deadline=$((SECONDS + seconds))
    shift 2
    until "$@"; do
        if [[ -n "$game_pid" ]] && ! kill -0 "$game_pid" 2>/dev/null; then
            "$@" && return 0
            fail "$what: karven ended: $(cat "$work/stderr" 2>/dev/null)"
        fi
        ((SECONDS < deadline)) || fail "$what within $seconds s"
        sleep 0.05
    done
}

# wait_end SECONDS: waits at most SECONDS for karven to end; its exit status goes to $status.
status=""
wait_end() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$game_pid" 2>/dev/null; do
        ((SECONDS <= deadline)) || fail "karven did not end within $1 s"
        sleep 0.05
    done
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}

# wait_for_window PID: waits for the window titled KARVEN of process PID to show; its id goes to
# $window. The process, not the title alone, tells it from the window of a game that has just
# ended, which the server may not have taken away yet.
wait_for_window() {
    wait_until 60 "no window titled KARVEN appeared" visible_window "$1"
}
visible_window() {
    window="$(xdotool search --all --onlyvisible --pid "$1" --name '^KARVEN$' 2>/dev/null | head -1 || true)"
    [[ -n "$window" ]]
}

# start_window_test NAME TOOL...: the start of a window test script: skip and fail that name the
# test (a skip exits 0), a skip where Xvfb or a tool is missing or no display comes up, and the
# virtual display with a fresh work folder, $work, as the current folder.
start_window_test() {
    window_test_name="$1"
    shift
    skip() {
        # Under CI every test must run.
        [[ "${CI:-}" != true ]] || fail "cannot run under CI: $*"
        echo "$window_test_name: skipped: $*"
        exit 0
    }
    fail() {
        echo "$window_test_name: FAILED: $*" >&2
        exit 1
    }
    local tool
    for tool in Xvfb "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
    work="$(mktemp -d)"
    start_virtual_display "$work" || skip "Xvfb did not start: $(tail -1 "$work/xvfb.log")"
    cd "$work"
}
