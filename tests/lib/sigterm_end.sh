# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that start the program where no window is looked at.
source "$(dirname "${BASH_SOURCE[0]}")/script_support.sh"

# ends_on_sigterm WHAT COMMAND...: starts COMMAND, waits until the program it finally runs has
# replaced the shell's fork and catches SIGTERM, which the program does once its application exists,
# past the display check and Qt's start of its platform; then SIGTERM must end it with status 0.
# Fails with WHAT, the reason and the program's output otherwise.
ends_on_sigterm() {
    local what="$1"
    shift
    local log pid target status=0 deadline=$((SECONDS + 30))
    target=$(final_program "$@") || fail "$what: no program to run in: $*"
    log=$(mktemp)
    "$@" >"$log" 2>&1 &
    pid=$!
    # Until the exec the PID is a fork of this shell, which catches SIGTERM for its EXIT trap.
    until [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$target" ]] && catches_sigterm "$pid"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            sigterm_failure "$what" "$log" "ended with status $status before it ran"
        fi
        if ((SECONDS >= deadline)); then
            kill -KILL "$pid"
            sigterm_failure "$what" "$log" "not running $target within 30 s (runs $(readlink "/proc/$pid/exe"))"
        fi
        sleep 0.05
    done
    kill -TERM "$pid"
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || sigterm_failure "$what" "$log" "status $status on SIGTERM, not 0"
    rm -f "$log"
}
# final_program COMMAND...: the file that COMMAND finally runs, past env with its options and
# variables, every link resolved.
final_program() {
    local -a words=("$@")
    local i=0 path
    if [[ "$(basename "${words[0]}")" == env ]]; then
        for ((i = 1; i < ${#words[@]}; i++)); do
            case "${words[i]}" in
            -u | --unset | -C | --chdir) i=$((i + 1)) ;;
            -* | *=*) ;;
            *) break ;;
            esac
        done
    fi
    ((i < ${#words[@]})) && path=$(command -v "${words[i]}") && realpath "$path"
}
catches_sigterm() {
    local mask
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) && [[ -n "$mask" ]] \
        && ((0x$mask & 1 << (15 - 1)))
}
sigterm_failure() {
    local output
    output=$(cat "$2")
    rm -f "$2"
    fail "$1: $3: $output"
}
