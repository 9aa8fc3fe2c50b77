#!/usr/bin/env bash
# The player's settings and locale in the window: the language comes from --lang, else the
# settings file, else the locale; a damaged settings file gives one line and the game starts.
# Which language a game has is read from its recording, which names it.
#
# Usage: window_settings.sh KARVEN
# Skips (exit 0, with a message) where Xvfb or xdotool is missing or no display server starts;
# fails on anything else.
set -euo pipefail

karven="$(realpath "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
start_window_test window_settings xdotool

settings="$XDG_CONFIG_HOME/karven/karven.conf"
mkdir -p "$(dirname "$settings")"

# game LANGUAGE SETTINGS ENV... -- ARGUMENTS...: starts karven with the settings file holding
# SETTINGS (none when empty) and the environment's words, ends it once its window shows, and
# fails unless its recording is in LANGUAGE.
game() {
    local language="$1" contents="$2" environment=()
    shift 2
    while [[ "$1" != -- ]]; do environment+=("$1"); shift; done
    shift
    rm -f "$settings" game.txt
    [[ -z "$contents" ]] || printf '%s\n' "$contents" >"$settings"
    env "${environment[@]}" "$karven" --record game.txt "$@" >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
    wait_for_window "$game_pid"
    kill "$game_pid"
    wait_end 30
    local said=ru replayed=0
    if grep -qx 'lang en' game.txt; then said=en; fi
    "$karven" --headless game.txt >/dev/null 2>&1 || replayed=$?
    [[ "$replayed" == 0 ]] || fail "the recording of a game ended by a signal replays with status $replayed"
    [[ "$said" == "$language" ]] ||
        fail "with ${environment[*]} $*, settings '$contents', the game is in $said, not $language"
}

game ru "" --
game en "" LANG=en_US.UTF-8 --
game ru "" LANG=ru_RU.UTF-8 --
game ru "" LANG=en_US.UTF-8 LC_ALL=ru_RU.UTF-8 --
game en "lang = en" --
game ru "lang = ru" LANG=en_US.UTF-8 --
game ru "lang = en" -- --lang ru
[[ ! -s "$work/stderr" ]] || fail "karven said: $(cat "$work/stderr")"

game ru "lang = de" LANG=C --
[[ "$(cat "$work/stderr")" == "karven: $settings: line 1: lang takes ru or en, not 'de'; the settings are the defaults" ]] ||
    fail "a damaged settings file gave: $(cat "$work/stderr")"
echo "window_settings: the language from --lang, the settings and the locale; a damaged file: passed"
