#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the real program on a Wayland compositor of its own, found by WAYLAND_DISPLAY alone (no
# DISPLAY): weston's headless backend with its pixman renderer and its desktop shell, in a runtime
# folder of the test's own. The compositor says where the program's window is and under which
# application id (its scene graph), and what the screen shows (its screenshooter): the window's
# client area must show the first filled panel, the program must have loaded no GL driver, and
# SIGTERM must end it with status 0. weston draws no window frames and the program asks Qt for
# none, so the window's surface is its client area.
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
unset DISPLAY QT_QPA_PLATFORM QT_WAYLAND_CLIENT_BUFFER_INTEGRATION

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
# user's weston.ini out; --xwayland gives it an X server, started when its first X client comes.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --no-config --debug --xwayland --log="$wayland/weston.log" >"$wayland/weston.out" 2>&1 &
weston_pid=$!
watch_process "$weston_pid" "weston"
poll 30 "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

"$program" 2> >(tee "$wayland/program.err" >&2) &
program_pid=$!

# The program's top-level view in the compositor's scene graph: its header line, its position and
# the client area: all of it where the view is fully opaque, the opaque rectangle where Qt drew a
# frame and its shadow around it.
view_of_program() {
    weston-debug scene-graph 2>/dev/null | grep -A2 "role xdg_toplevel, PID $program_pid, .* top-level window"
}
window_placed() {
    local view rectangle='(\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\))'
    view=$(view_of_program) || return 1
    if [[ "$view" == *"[fully opaque]"* ]]; then
        client_area=$(sed -n "s/.*position: $rectangle.*/\\1 \\2 \\3 \\4/p" <<<"$view")
    else
        client_area=$(sed -n "s/.*\\[opaque: $rectangle\\].*/\\1 \\2 \\3 \\4/p" <<<"$view")
    fi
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

# mapped PATTERN: the files of the program's mappings that match PATTERN, on one line.
mapped() { awk '{ print $6 }' "/proc/$program_pid/maps" | grep -E "$1" | sort -u | tr '\n' ' ' || true; }
# Qt's Gui library links glvnd's dispatchers (libEGL, libGLX, libOpenGL), under X11 as well; a GL
# driver, a vendor's library or Qt's EGL integration would have come with Qt's GL client buffers.
gl_libraries='/dri/|/lib(EGL|GLX)_[^/]*$|/lib(gbm|glapi|wayland-egl|LLVM|vulkan)[^/]*$|wayland-graphics-integration-client'
gl=$(mapped "$gl_libraries")
[[ -z "$gl" ]] || fail "the program loaded GL libraries it never uses: $gl"
sigterm_ends_program
# Qt warns that it found no client buffer integration of the name the program gave it on purpose.
! grep -q "client buffer integration" "$wayland/program.err" || fail "Qt's warnings reached stderr: $(cat "$wayland/program.err")"

# A client buffer integration the user names is Qt's business: Qt loads its EGL integration and,
# with it, draws its frame. Mesa's driver leaves a block at exit that LeakSanitizer reports, so
# this run's status is not checked.
QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl "$program" 2>"$wayland/own-choice.err" &
program_pid=$!
qt_egl_loaded() { [[ -n "$(mapped 'wayland-graphics-integration-client/libqt-plugin-wayland-egl')" ]]; }
poll 30 "the window on the compositor, with the client buffer integration the user named" window_placed
poll 10 "Qt's EGL integration, which the user named" qt_egl_loaded
end_processes "$program_pid"
program_pid=

# Beside an X server, a compositor that leaves the frame to its clients gets the window through X,
# where the desktop frames it (here weston's X window manager), and still no GL library is loaded.
DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\)$/\1/p' "$wayland/weston.log")
[[ -n "$DISPLAY" ]] || fail "weston names no X server"
DISPLAY=$DISPLAY "$program" &
program_pid=$!
x_window() { DISPLAY=$DISPLAY xdotool search --name '^Tavoline visualisiert im Vergleich $' >/dev/null 2>&1; }
poll 30 "the window on weston's X server" x_window
on_x11() { [[ -n "$(mapped '/libQt6XcbQpa\.')" && -z "$(mapped '/libQt6WaylandClient\.')" ]]; }
poll 10 "the program on X11 alone" on_x11
gl=$(mapped "$gl_libraries")
[[ -z "$gl" ]] || fail "through X, the program loaded GL libraries it never uses: $gl"
sigterm_ends_program
echo "wayland window: the compositor shows the titled window of $app_id with its first run's 100 bars, with no GL library loaded;"
echo "a client buffer integration named by the user is Qt's; beside an X server the window comes through X, again without GL;"
echo "SIGTERM ended the program with status 0"
