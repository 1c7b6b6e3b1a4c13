# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the test scripts and tools: failing with everything known at that moment, waiting by
# polling, and reading desktop entries.
[[ -z "${script_support_sourced:-}" ]] || return 0
script_support_sourced=1

# on_failure FUNCTION: fail runs FUNCTION too, so that a session can say what state it is in.
failure_reports=()
on_failure() { failure_reports+=("$1"); }

# fail MESSAGE: says MESSAGE and what every registered report knows, then ends the script.
fail() {
    echo "FAIL: $*" >&2
    local report
    for report in "${failure_reports[@]}"; do
        "$report" >&2 || true
    done
    exit 1
}

# watch_process PID WHAT: from now on every poll fails at once, naming WHAT, when PID has ended.
watched=()
watch_process() { watched+=("$1:$2"); }

# nap SECONDS: waits without a process of its own. At 20 polls a second, sleep(1)'s fork and exec
# cost a test script about an eighth of a processor. The read waits on a pipe that nothing writes.
nap_fd=
nap() {
    [[ -n "$nap_fd" ]] || exec {nap_fd}<> <(:)
    read -r -t "$1" -u "$nap_fd" _ || true
}

program_pid=
# poll SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS, or
# as soon as the program, once started, or a watched process has ended.
poll() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds)) watch
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what: not seen within $seconds s"
        [[ -z "$program_pid" ]] || kill -0 "$program_pid" 2>/dev/null || fail "$what: the program ended"
        for watch in "${watched[@]}"; do
            kill -0 "${watch%%:*}" 2>/dev/null || fail "$what: ${watch#*:} ended"
        done
        nap 0.05
    done
}

# end_processes PID...: ends each of them that still runs, and waits for it.
end_processes() {
    local pid
    for pid in "$@"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

# sigterm_ends_program: SIGTERM to the started program must end it with status 0.
sigterm_ends_program() {
    local status=0
    kill -TERM "$program_pid"
    wait "$program_pid" || status=$?
    program_pid=
    [[ $status -eq 0 ]] || fail "exit status $status on SIGTERM, not 0"
}

# away_from_user_bus FOLDER: the programs started next find no D-Bus session, unless the script
# runs in one of its own. Through the user's session bus Qt finds their accessibility bus, and once
# their screen reader runs it switches its bridge on: that reader would read the test's window
# aloud and be asked about every key. The address leads to FOLDER, where no bus listens; with none
# at all, libdbus would look for one in the runtime folder, where a desktop keeps the user's.
away_from_user_bus() {
    [[ -z "${TAVOLINE_IN_DBUS:-}" ]] || return 0
    unset AT_SPI_BUS_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/no-session-bus"
}

# entry FILE KEY: the value of KEY in the desktop entry FILE.
entry() { sed -n "s/^$2=//p" "$1"; }
