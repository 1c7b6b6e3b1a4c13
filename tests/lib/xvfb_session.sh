# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that run the real program in X servers of their own: starting Xvfb, the
# program and its window, driving it and taking screenshots. Every failure says why, and what each
# server is doing at that moment.
source "$(dirname "${BASH_SOURCE[0]}")/script_support.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_pixels.sh"

# The options of every server started next. Without -noreset a server resets when its last client
# leaves: it drops a client it has just accepted and wipes the root window's properties, so that one
# short client of a test (xdotool, xprop, the accessibility bus launcher) could break the next.
xvfb_options=(-noreset)
session=
xvfb_pids=()
xvfb_displays=()
xvfb_display=

# start_xvfb: starts one more X server with a 24-bit screen and sets $xvfb_display to its display;
# $session/auth holds the cookies of all of them. The server picks a free display itself
# (-displayfd): picking one by its lock file first, as `xvfb-run -a` does, races with every other
# server starting at the same time, and xvfb-run gives up after ten lost races and runs its command
# on a display that is not its own.
start_xvfb() {
    [[ -n "$session" ]] || session=$(mktemp -d)
    local n=${#xvfb_pids[@]} cookie
    local auth="$session/xvfb$n.auth" number="$session/xvfb$n.display"
    cookie=$(mcookie)
    # The server takes every cookie of its file whatever display the entry names; clients look
    # theirs up by the display, which is known only once the server has chosen it.
    touch "$auth" "$session/auth"
    xauth -q -f "$auth" add :0 . "$cookie"
    : >"$number"
    Xvfb -displayfd 3 -auth "$auth" -nolisten tcp -screen 0 1280x1024x24 "${xvfb_options[@]}" \
        3>"$number" >"$session/xvfb$n.log" 2>&1 &
    xvfb_pids+=($!)
    xvfb_displays+=("")
    watch_process "$!" "Xvfb (pid $!)"
    # The number comes, with a newline, once the server accepts connections.
    poll 60 "Xvfb choosing a display" line_in "$number"
    xvfb_display=:$(tr -d '\n' <"$number")
    xvfb_displays[n]=$xvfb_display
    watched[${#watched[@]} - 1]="${xvfb_pids[n]}:Xvfb on $xvfb_display (pid ${xvfb_pids[n]})"
    xauth -q -f "$session/auth" add "$xvfb_display" . "$cookie"
}
line_in() { [[ $(wc -l <"$1") -eq 1 ]]; }

# What every server of the session is doing: running or ended, answering or not, and its log.
xvfb_report() {
    local n state answer
    for n in "${!xvfb_pids[@]}"; do
        kill -0 "${xvfb_pids[n]}" 2>/dev/null && state=running || state=ended
        answer="does not answer now"
        [[ -n "${xvfb_displays[n]}" ]] \
            && XAUTHORITY="$session/auth" timeout 10 xdpyinfo -display "${xvfb_displays[n]}" >/dev/null 2>&1 \
            && answer="answers now"
        echo "Xvfb on ${xvfb_displays[n]:-no display yet} (pid ${xvfb_pids[n]}): $state, $answer;" \
            "$([[ -s "$session/xvfb$n.log" ]] && echo "it said:" || echo "its log is empty")"
        cat "$session/xvfb$n.log" 2>/dev/null
    done
}
on_failure xvfb_report

# connections LOG PID: the connections of process PID in the order its server logged them with
# -audit 4, as "connected N" and "disconnected N". An end names only the client's number, which
# the server gives again once it is free: it belongs to whoever connected last under that number.
connections() {
    awk -v pid="$2" 'match($0, /: client [0-9]+ /) {
        client = substr($0, RSTART + 9, RLENGTH - 10)
        if ($0 ~ / connected from /) {
            ours[client] = $0 ~ ("pid=" pid " [)]")
            if (ours[client]) print "connected " client
        } else if ($0 ~ / disconnected$/) {
            if (ours[client]) print "disconnected " client
            ours[client] = 0
        } else {
            ours[client] = 0
        }
    }' "$1"
}

# Starts an X server of its own and points DISPLAY and XAUTHORITY at it. Arguments are ignored.
in_xvfb() {
    start_xvfb
    DISPLAY=$xvfb_display
    XAUTHORITY=$session/auth
    export DISPLAY XAUTHORITY
    away_from_user_bus "$session"
    # A bare X server has no session around it; Qt wants a private runtime directory all the same.
    if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
        XDG_RUNTIME_DIR=$session/runtime
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
}

# Ends the program, if it still runs, and what start_xvfb started and made for it.
end_session() {
    end_processes "$program_pid" "${xvfb_pids[@]}"
    [[ -n "$session" ]] && rm -rf "$session"
    return 0
}
trap end_session EXIT

# find_window: sets $window to the id of the program's main window, found by its exact title.
find_window() {
    local windows
    # All of the output is read: `| head -1` could kill xdotool with SIGPIPE under pipefail.
    windows=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') \
        || fail "no window with the exact title within 20 s"
    window=${windows%%$'\n'*}
}
# Starts PROGRAM in the background and finds its window.
start_program() {
    "$1" &
    program_pid=$!
    find_window
}

# click_at X Y: a click of the left button at X, Y of the window.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# shoot NAME: a screenshot of the window, kept as $artefacts/NAME.png.
shoot() { import -window "$window" "$artefacts/$1.png" || fail "no screenshot of the window"; }
