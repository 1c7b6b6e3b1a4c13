#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Started alone on an X server that resets when its last client leaves, as `xvfb-run` gives it, the
# program keeps its display: the display check's connection ends only after Qt has made its own, so
# the server never goes without a client. This server terminates where it would reset
# (-terminate) and logs every connection (-audit 4); no client of the test connects before the
# program holds its own connection, or it would keep the server up itself.
# Usage: own_display.sh PROGRAM
set -euo pipefail
program="$1"
source "$(dirname "$0")/../lib/xvfb_session.sh"
xvfb_options=(-terminate -audit 4)
in_xvfb
artefacts=$(mktemp -d)
trap 'end_session; rm -rf "$artefacts"' EXIT

"$program" &
program_pid=$!

# The second connection, Qt's, comes while the first, the check's, is open; then the first ends.
handed_over() {
    local -a events
    mapfile -t events < <(connections "$session/xvfb0.log" "$program_pid")
    ((${#events[@]} >= 2)) || return 1
    [[ "${events[0]}" == connected* && "${events[1]}" == connected* ]] \
        || fail "the program left the server without clients during its start: ${events[*]}"
    printf '%s\n' "${events[@]:2}" | grep -qx "dis${events[0]}"
}
poll 30 "Qt's connection, then the end of the display check's" handed_over

find_window
poll 10 "the first run's bars" first_run_drawn
sigterm_ends_program
echo "own display: the display check's connection ended after Qt's was made; the window showed its first run"
