# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that start the program where no window is looked at.

# ends_on_sigterm WHAT COMMAND...: starts COMMAND, waits until it catches SIGTERM, which the program
# does once its application exists, past the display check and Qt's start of its platform; then
# SIGTERM must end it with status 0. Fails with WHAT, the reason and the program's output otherwise.
ends_on_sigterm() {
    local what="$1"
    shift
    local log pid status=0 deadline=$((SECONDS + 30))
    log=$(mktemp)
    "$@" >"$log" 2>&1 &
    pid=$!
    until catches_sigterm "$pid"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            sigterm_failure "$what" "$log" "ended with status $status before it ran"
        fi
        if ((SECONDS >= deadline)); then
            kill -KILL "$pid"
            sigterm_failure "$what" "$log" "not running within 30 s"
        fi
        sleep 0.05
    done
    kill -TERM "$pid"
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || sigterm_failure "$what" "$log" "status $status on SIGTERM, not 0"
    rm -f "$log"
}
catches_sigterm() {
    local mask
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) && [[ -n "$mask" ]] \
        && ((0x$mask & 1 << (15 - 1)))
}
sigterm_failure() {
    echo "FAIL ($1): $3: $(cat "$2")" >&2
    rm -f "$2"
    exit 1
}
