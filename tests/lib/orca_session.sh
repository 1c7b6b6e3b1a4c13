# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that run Orca over a real AT-SPI bus with the real program under a window
# manager and check what it says, from the SPEECH OUTPUT lines of its debug log. There is no sound
# card: without a speech server Orca still logs every utterance. Each script calls
# in_atspi_session "$@", then start_orca_test TRANSCRIPT, then start_heard_program PROGRAM, and drives
# the window with key and hear. TRANSCRIPT: where to keep the spoken lines, or empty; a failure keeps
# Orca's whole debug log beside it as orca_debug.log. TAVOLINE_ORCA_LOG=FILE keeps that log in FILE
# whatever the outcome.
orca_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$orca_here/xvfb_session.sh"
source "$orca_here/atspi_session.sh"

# Each utterance is logged as SPEECH OUTPUT: 'TEXT', maybe followed by the voice: {...}, or by a
# list of voices, [{...}], as flat review logs its lines. heard holds each TEXT so far. The log is
# read on from where the last look stopped, through one descriptor: reading it whole at every poll
# took a test several processes 20 times a second. A subshell shares that descriptor's position, so
# it only looks at what the script has read.
speech_line="^.* - SPEECH OUTPUT: '(.*)'(\[?\{.*\}\]?)?\$"
heard=()
heard_fd=
heard_rest=
read_heard() {
    [[ $BASHPID == "$$" ]] || return 0
    if [[ -z "$heard_fd" ]]; then
        [[ -e "$log" ]] || return 0
        exec {heard_fd}<"$log"
    fi
    local line
    while IFS= read -r -u "$heard_fd" line; do
        line=${heard_rest}${line//$'\r'/}
        heard_rest=
        [[ ! $line =~ $speech_line ]] || heard+=("${BASH_REMATCH[1]}")
    done
    # A line that Orca has only begun to write.
    heard_rest+=${line//$'\r'/}
}
spoken() {
    read_heard
    ((${#heard[@]} == 0)) || printf '%s\n' "${heard[@]}"
}
# said TEXT: Orca has said TEXT since the mark.
mark=0
said() {
    read_heard
    local line
    for line in "${heard[@]:mark}"; do
        [[ $line != "$1" ]] || return 0
    done
    return 1
}
set_mark() {
    read_heard
    mark=${#heard[@]}
}

# Ending its terminal ends Orca, which takes a moment; it goes before the registry it talks to, or
# the bus would start another registry for it.
orca_terminal=
orca_pid=
end_orca() {
    [[ -n "$orca_terminal" ]] || return 0
    kill "$orca_terminal" 2>/dev/null || true
    wait "$orca_terminal" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while [[ -n "$orca_pid" ]] && kill -0 "$orca_pid" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            echo "FAIL: Orca (pid $orca_pid) still runs 10 s after its terminal ended" >&2
            return 1
        fi
        nap 0.05
    done
}

# start_window_manager: a window manager that makes the program's window the active one, as on a
# desktop; without one, Orca finds no active window.
start_window_manager() {
    start_watched "the window manager" matchbox-window-manager -use_titlebar no
    poll 20 "the window manager" wm_running
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_orca: Orca, writing its debug log to $log, until it says that it is on.
# Orca sees only this session: its bus, X server, HOME and runtime folder, and nothing else of the
# environment. No speech server: Orca would start one, which would speak aloud where there is a
# sound card, and outlive the test. No braille: Orca would take over the user's braille display
# through brltty, which serves the whole machine.
# Orca's log is a file that Python buffers in blocks; written to a terminal, it is written line by
# line, so each utterance can be waited for. script(1) gives Orca that terminal; its shell writes
# its own process id, which Orca keeps, before it becomes Orca.
start_orca() {
    orca_pid_file="$atspi_dir/orca.pid"
    env -i PATH="$PATH" SHELL=/bin/sh HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" \
        GDK_BACKEND=x11 GSETTINGS_BACKEND=memory GIO_USE_VFS=local LANG=C.UTF-8 LANGUAGE= \
        SPEECHD_ADDRESS="unix_socket:$atspi_dir/no-speech-server" SPEECHD_CMD="$atspi_dir/no-speech-dispatcher" \
        TAVOLINE_ORCA_ALONE="$orca_here/orca_alone.py" TAVOLINE_ORCA_PID="$orca_pid_file" \
        script -qfec 'echo $$ >"$TAVOLINE_ORCA_PID" && exec /usr/bin/python3 "$TAVOLINE_ORCA_ALONE" --disable=braille,sound --debug-file=/dev/stdout' \
        "$log" >/dev/null 2>&1 </dev/null &
    orca_terminal=$!
    poll 20 "Orca's process" orca_known
    orca_pid=$(<"$orca_pid_file")
    watch_process "$orca_pid" "Orca (pid $orca_pid)"
    poll 60 "Orca's start" said "Screen reader on."
}
# Orca ends its terminal when it ends: once known, Orca is what is watched, so that a failure names it.
orca_known() {
    [[ -s "$orca_pid_file" ]] && return 0
    kill -0 "$orca_terminal" 2>/dev/null || fail "Orca's start: its terminal, script(1) (pid $orca_terminal), ended"
    return 1
}

# keep_orca_log WHERE: Orca's whole debug log is kept in WHERE (a new file if empty) and the end of
# it is shown.
keep_orca_log() {
    [[ -n "$orca_terminal" ]] || return 0
    local where="$1" state="ended"
    if [[ "$where" != "$log" ]]; then
        where=${where:-$(mktemp --suffix=-orca_debug.log)}
        cp "$log" "$where" 2>/dev/null || { rm -f "$where" && where="(nowhere: it wrote none)"; }
    fi
    [[ -n "$orca_pid" ]] && kill -0 "$orca_pid" 2>/dev/null && state="still running"
    echo "Orca (pid ${orca_pid:-unknown}, $state): its debug log is kept in $where; it ends with:" >&2
    { tail -n 30 "$log" | tr -d '\r'; } >&2 2>/dev/null || true
}

# What Orca said is kept whether the checks pass or not; on a failure, its whole log as well.
end_orca_test() {
    local status=$?
    spoken >"$transcript"
    ((status == 0)) || keep_orca_log "${TAVOLINE_ORCA_LOG:-$kept_log}"
    end_orca || status=1
    end_atspi_session
    exit "$status"
}

# start_orca_test TRANSCRIPT: the window manager, then Orca, once it has said that it is on; what it
# said goes to TRANSCRIPT when the script ends.
start_orca_test() {
    log="${TAVOLINE_ORCA_LOG:-$atspi_dir/orca.log}"
    transcript="${1:-$atspi_dir/transcript}"
    mkdir -p "$(dirname "$transcript")"
    kept_log=
    [[ -n "${TAVOLINE_ORCA_LOG:-}" ]] || kept_log="${1:+$(dirname "$1")/orca_debug.log}"
    [[ -z "$kept_log" ]] || rm -f "$kept_log"
    trap end_orca_test EXIT
    start_window_manager
    start_orca
}

# start_heard_program PROGRAM: starts it and waits until Orca has read the new window's title, then
# the control that has the focus.
start_heard_program() {
    set_mark
    start_program "$1"
    poll 30 "Orca reading the new window" said "Tavoline visualisiert im Vergleich  frame."
    poll 30 "Orca reading the focused check box" said "Schrittanzeige check box not checked."
}

# key KEY SPOKEN...: presses KEY in the window and waits until Orca has said each of the lines.
key() {
    set_mark
    xdotool key --window "$window" "$1"
    shift
    local line
    for line in "$@"; do
        poll 20 "after the key, Orca saying '$line'" said "$line"
    done
}
# like PATTERN: Orca has said a line matching the extended regular expression since the mark.
like() {
    read_heard
    local line whole="^($1)\$"
    for line in "${heard[@]:mark}"; do
        [[ ! $line =~ $whole ]] || return 0
    done
    return 1
}
# hear KEY PATTERN...: presses KEY and waits for a line matching each PATTERN.
hear() {
    set_mark
    xdotool key --window "$window" "$1"
    shift
    local pattern
    for pattern in "$@"; do
        poll 20 "after the key, Orca saying something like '$pattern'" like "$pattern"
    done
}
# quiet SECONDS PATTERN: for that long after the mark, no line matches PATTERN.
quiet() {
    local until=$((SECONDS + $1))
    while ((SECONDS < until)); do
        if like "$2"; then fail "Orca said '$(spoken | tail -n +$((mark + 1)) | grep -E "^($2)\$" | head -1)'"; fi
        nap 0.2
    done
}
# no_flood: Orca's event queue never overflowed, which would have dropped events unspoken.
no_flood() {
    ! grep -E "due to flood|DELUGE" "$log" || fail "Orca's event queue overflowed"
}
