# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that run the real program in an X server of their own: starting Xvfb, the
# program and its window, waiting by polling, and reading screenshots. Every failure says why.

# A failure also shows what the session's X server said, if it has started one.
fail() {
    echo "FAIL: $*" >&2
    if [[ -s "${session:-}/xvfb.log" ]]; then
        echo "Xvfb on ${DISPLAY:-?} (pid ${xvfb_pid:-?}, $(kill -0 "${xvfb_pid:-0}" 2>/dev/null && echo running || echo ended)) said:" >&2
        cat "$session/xvfb.log" >&2
        xdpyinfo >/dev/null 2>&1 && echo "(the display answers now)" >&2
    fi
    exit 1
}

# Starts an X server of its own with a 24-bit screen and points DISPLAY and XAUTHORITY at it.
# The server picks a free display itself (-displayfd): picking one by its lock file first, as
# `xvfb-run -a` does, races with every other server starting at the same time, and xvfb-run gives up
# after ten lost races and runs its command on a display that is not its own.
in_xvfb() {
    session=$(mktemp -d)
    local cookie
    cookie=$(mcookie)
    # The server takes every cookie of its file whatever display the entry names; clients look
    # theirs up by the display, which is known only once the server has chosen it.
    touch "$session/auth"
    xauth -q -f "$session/auth" add :0 . "$cookie"
    : >"$session/display"
    Xvfb -displayfd 3 -auth "$session/auth" -nolisten tcp -screen 0 1280x1024x24 \
        3>"$session/display" >"$session/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The number comes, with a newline, once the server accepts connections.
    local deadline=$((SECONDS + 60))
    until [[ $(wc -l <"$session/display") -eq 1 ]]; do
        ((SECONDS < deadline)) || fail "Xvfb chose no display within 60 s: $(cat "$session/xvfb.log")"
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$session/xvfb.log")"
        sleep 0.05
    done
    DISPLAY=:$(tr -d '\n' <"$session/display")
    XAUTHORITY=$session/auth
    export DISPLAY XAUTHORITY
    xauth -q add "$DISPLAY" . "$cookie"
    # A bare X server has no session around it; Qt wants a private runtime directory all the same.
    if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
        XDG_RUNTIME_DIR=$session/runtime
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
}

program_pid=
xvfb_pid=
# Ends the program, if it still runs, and what in_xvfb started and made for it.
end_session() {
    local pid
    for pid in "$program_pid" "$xvfb_pid"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    [[ -n "${session:-}" ]] && rm -rf "$session"
    return 0
}
trap end_session EXIT

# Starts PROGRAM in the background and sets $window to the id of its main window, found by its
# exact title.
start_program() {
    "$1" &
    program_pid=$!
    local windows
    # All of the output is read: `| head -1` could kill xdotool with SIGPIPE under pipefail.
    windows=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') \
        || fail "no window with the exact title within 20 s"
    window=${windows%%$'\n'*}
}

# watch_process PID WHAT: from now on every poll fails at once, naming WHAT, when PID has ended.
watched=()
watch_process() { watched+=("$1:$2"); }

# poll SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS, or
# as soon as the program, once started, or a watched process has ended.
poll() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds)) entry
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what: not seen within $seconds s"
        [[ -z "$program_pid" ]] || kill -0 "$program_pid" 2>/dev/null || fail "$what: the program ended"
        for entry in "${watched[@]}"; do
            kill -0 "${entry%%:*}" 2>/dev/null || fail "$what: ${entry#*:} ended"
        done
        sleep 0.05
    done
}

# shoot NAME: a screenshot of the window, kept as $artefacts/NAME.png.
shoot() { import -window "$window" "$artefacts/$1.png" || fail "no screenshot of the window"; }
# colours NAME WIDTHxHEIGHT+X+Y: the number of colours in a rectangle of a screenshot.
colours() { convert "$artefacts/$1.png" -crop "$2" +repage -format %k info:; }
# pixel NAME X Y: the colour of one pixel of a screenshot as rrggbb.
pixel() {
    local hex
    hex=$(convert "$artefacts/$1.png" -format "%[hex:p{$2,$3}]" info:) || fail "cannot read pixel $2,$3 of $1"
    hex=${hex,,}
    echo "${hex:0:6}"
}
# row NAME Y X0 X1: the colours of pixels X0..X1 of row Y, one rrggbb per line.
row() {
    convert "$artefacts/$1.png" -crop "$(($4 - $3 + 1))x1+$3+$2" +repage -depth 8 txt:- \
        | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}
# bars NAME Y: how many bars stand on row Y of the panel that starts at window x = 10, that is
# black columns centred at x = 10 + 7 i with white or coloured gaps.
bars() {
    local -a pixels
    mapfile -t pixels < <(row "$1" "$2" 10 720)
    local count=0 i
    for ((i = 1; i <= 100; i++)); do
        [[ "${pixels[7 * i]}" != "ffffff" && "${pixels[7 * i + 3]}" == "ffffff" ]] || break
        count=$i
    done
    echo "$count"
}
