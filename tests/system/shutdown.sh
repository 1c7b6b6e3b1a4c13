#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The real program ends cleanly, with exit status 0, when its window is closed during automatic
# stepping and during a fill, and on SIGTERM and SIGINT; each way asks once.
# Usage: shutdown.sh PROGRAM CLOSE_WINDOW
set -euo pipefail
program="$1"
close_window="$2"
source "$(dirname "$0")/../lib/xvfb_session.sh"
in_xvfb
artefacts=$(mktemp -d)
trap 'end_session; rm -rf "$artefacts"' EXIT

# ends_with_zero WHAT: waits up to 60 s for the program to end and checks its exit status.
ends_with_zero() {
    local deadline=$((SECONDS + 60)) status=0
    while kill -0 "$program_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "$1: the program still runs after 60 s"
        nap 0.05
    done
    wait "$program_pid" || status=$?
    program_pid=
    [[ $status -eq 0 ]] || fail "$1: exit status $status, not 0"
    echo "$1: ended with status 0"
}
# ask_to_close: one close message, as one press of the close button; it must be obeyed.
ask_to_close() { "$close_window" "$window" || fail "$way: the close message was not sent"; }
moving() { shoot now && [[ "$(row now 369 10 720)" != "$(row window 369 10 720)" ]]; }

for way in close-while-stepping close-during-fill SIGTERM SIGINT; do
    start_program "$program"
    poll 10 "$way: the first run" first_run_drawn
    case "$way" in
    close-while-stepping)
        click_at 460 470 # the track bar: focus, and a step towards 10 ms
        xdotool key --window "$window" Home
        click_at 488 409 # "automatisch"
        poll 10 "$way: automatic stepping" moving
        ask_to_close
        ;;
    close-during-fill)
        # Clicks pile up on "Start / Neu"; the close message comes while their fills run.
        xdotool mousemove --window "$window" 106 449 click --repeat 100 --delay 0 1
        ask_to_close
        ;;
    SIG*)
        kill "-${way#SIG}" "$program_pid"
        ;;
    esac
    ends_with_zero "$way"
done
