# Sourced by the window's test and benchmark scripts: a virtual X display of their own, with the
# clean-up of it and of the game when the script exits.
#
# start_virtual_display WORK: starts Xvfb (it picks a free display number and writes it to fd 3),
# exports DISPLAY and the SDL drivers for it, and returns 1 with the reason in WORK/xvfb.log when
# no display comes up.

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
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    [[ -s "$work/display" ]] || { echo "no display number from Xvfb" >>"$work/xvfb.log"; return 1; }
    export DISPLAY=":$(head -1 "$work/display")"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
}

# start_window_test NAME TOOL...: the start of a window test script: skip and fail that name the
# test (a skip exits 0), a skip where Xvfb or a tool is missing or no display comes up, and the
# virtual display with a fresh work folder, $work, as the current folder.
start_window_test() {
    window_test_name="$1"
    shift
    skip() {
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
