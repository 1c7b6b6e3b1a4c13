# Sourced by the scripts that run the real program in an X server of their own: starting Xvfb, the
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# program and its window, waiting by polling, and reading screenshots. Every failure says why.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the calling script again inside a new Xvfb with a 24-bit screen, unless it runs in one.
in_xvfb() {
    if [[ -z "${TAVOLINE_IN_XVFB:-}" ]]; then
        TAVOLINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
    # A bare X server has no session around it; Qt wants a private runtime directory all the same.
    if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        cleanup_runtime_dir=1
    fi
}

program_pid=
# Ends the program, if it still runs, and what in_xvfb made for it.
end_session() {
    if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    [[ -n "${cleanup_runtime_dir:-}" ]] && rm -rf "$XDG_RUNTIME_DIR"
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

# poll SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS.
poll() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what: not seen within $seconds s"
        kill -0 "$program_pid" 2>/dev/null || fail "$what: the program ended"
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
