#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the real program on a Wayland compositor of its own, found by WAYLAND_DISPLAY alone (no
# DISPLAY): weston's headless backend with its pixman renderer and its desktop shell, in a runtime
# folder of the test's own. The compositor says where the program's window is and under which
# application id (its scene graph), and what the screen shows (its screenshooter): the window's
# client area must show the first filled panel, and SIGTERM must end the program with status 0.
# Usage: wayland_window.sh PROGRAM APP_ID ARTEFACT_DIR
set -euo pipefail
program="$1"
app_id="$2"
artefacts="$3/wayland"
mkdir -p "$artefacts"
source "$(dirname "$0")/../lib/script_support.sh"
source "$(dirname "$0")/../lib/window_pixels.sh"
wayland=$(mktemp -d)
mkdir -p "$wayland/shots"
mkdir -m 700 "$wayland/runtime"
export XDG_RUNTIME_DIR=$wayland/runtime WAYLAND_DISPLAY=tavoline-test
away_from_user_bus "$wayland"
unset DISPLAY QT_QPA_PLATFORM

weston_pid=
end_wayland() {
    end_processes "$program_pid" "$weston_pid"
    rm -rf "$wayland"
}
trap end_wayland EXIT
weston_report() {
    echo "weston (pid $weston_pid): $(kill -0 "$weston_pid" 2>/dev/null && echo running || echo ended); its log:"
    cat "$wayland/weston.out" "$wayland/weston.log" 2>/dev/null
}
on_failure weston_report

# --debug lets the test's clients read the scene graph and take screenshots; --no-config keeps the
# user's weston.ini out.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --no-config --debug --log="$wayland/weston.log" >"$wayland/weston.out" 2>&1 &
weston_pid=$!
watch_process "$weston_pid" "weston"
poll 30 "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

"$program" &
program_pid=$!

# The program's top-level view in the compositor's scene graph: its header line, position and the
# opaque rectangle, which is the client area without the decoration Qt draws around it.
view_of_program() {
    weston-debug scene-graph 2>/dev/null | grep -A2 "role xdg_toplevel, PID $program_pid, .* top-level window"
}
window_placed() {
    local view
    view=$(view_of_program) || return 1
    client_area=$(sed -n 's/.*\[opaque: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\))\].*/\1 \2 \3 \4/p' <<<"$view")
    [[ -n "$client_area" ]] && echo "$view" >"$wayland/view"
}
poll 30 "the program's window on the compositor" window_placed
header=$(head -1 "$wayland/view")
[[ "$header" == *"top-level window 'Tavoline visualisiert im Vergleich ' of $app_id,"* ]] \
    || fail "the window's title or application id differ: $header"
read -r left top right bottom <<<"$client_area"
[[ "$((right - left))x$((bottom - top))" == 731x581 ]] || fail "client area $client_area, not 731x581"

# shoot NAME: the compositor's screenshot of its output, kept as NAME-screen.png, and cut to the
# window's client area where the scene graph puts it before and after the shot; a window that
# moved in between gives no picture.
shoot() {
    rm -f "$wayland"/shots/*
    window_placed || fail "the window left the compositor"
    local before=$client_area
    (cd "$wayland/shots" && weston-screenshooter) || fail "weston-screenshooter took no screenshot"
    local shots=("$wayland"/shots/*.png)
    [[ -f "${shots[0]}" ]] || fail "weston-screenshooter wrote no picture"
    window_placed || fail "the window left the compositor"
    [[ "$client_area" == "$before" ]] || return 1
    read -r left top right bottom <<<"$client_area"
    mv "${shots[0]}" "$artefacts/$1-screen.png"
    convert "$artefacts/$1-screen.png" -crop "731x581+$left+$top" +repage "$artefacts/$1.png"
}
# Until the window's first frame arrives the screen shows what lies under it: the first run is
# there once 100 bars stand on the panel's foot with white gaps.
first_run_filled() { shoot window && [[ "$(bars window 369)" == 100 ]]; }
poll 20 "the first run's 100 bars" first_run_filled
(($(colours window "731x10+0+372") == 1)) || fail "the band above the controls is not plain"

sigterm_ends_program
echo "wayland window: the compositor shows the titled window of $app_id with its first run's 100 bars; SIGTERM ended it with status 0"
