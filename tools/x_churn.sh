#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Disturbance for the tests of X sessions: SESSIONS loops that each start an Xvfb that resets when
# its last client leaves, as `xvfb-run` starts one, ask it five times with xdpyinfo and end it, over
# and over, until this script is ended. Run a test beside it to see that nothing else disturbs it.
# Usage: tools/x_churn.sh [SESSIONS]   (default 2)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sessions=${1:-2}
one_session='source "$1/tests/lib/xvfb_session.sh"
xvfb_options=()
in_xvfb
for ask in 1 2 3 4 5; do xdpyinfo >/dev/null 2>&1; done'
loops=()
for ((i = 0; i < sessions; i++)); do
    while true; do bash -c "$one_session" x_churn "$root" >/dev/null 2>&1; done &
    loops+=($!)
done
trap 'kill "${loops[@]}" 2>/dev/null; wait; exit 0' EXIT INT TERM
wait
