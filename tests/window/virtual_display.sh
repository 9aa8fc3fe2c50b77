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
