#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the program many times, each time on a fresh X server that resets when its last client
# leaves, as `xvfb-run -a tavoline` gives it, several at a time, and counts the starts whose window
# showed its first run. No client of the script connects before the program's start is over (the
# server's audit log says when), so nothing but the program keeps its server up.
# Usage: tools/fresh_starts.sh [--starts N] [--parallel P] [PROGRAM]
#   Defaults: 200 starts, 5 at a time, build/default/tavoline.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
starts=200
parallel=5
if [[ "${1:-}" == --one ]]; then
    program=$2
    source "$root/tests/lib/xvfb_session.sh"
    xvfb_options=(-audit 4)
    in_xvfb
    artefacts=$(mktemp -d)
    trap 'end_session; rm -rf "$artefacts"' EXIT
    "$program" &
    program_pid=$!
    # Over once the program holds a connection and has ended another, its display check's.
    start_over() {
        local opened closed
        opened=$(connections "$session/xvfb0.log" "$program_pid" | grep -c '^connected') || true
        closed=$(connections "$session/xvfb0.log" "$program_pid" | grep -c '^disconnected') || true
        ((opened >= 2 && closed >= 1 && opened > closed))
    }
    poll 60 "the program's start" start_over
    find_window
    poll 20 "the first run's bars" first_run_drawn
    exit 0
fi
while [[ "${1:-}" == --* ]]; do
    case $1 in
    --starts) starts=$2 ;;
    --parallel) parallel=$2 ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift 2
done
program=$(realpath "${1:-$root/build/default/tavoline}")
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# Each start writes its verdict and, failing, what it saw.
one_start() {
    if "$0" --one "$program" >"$results/$1.log" 2>&1; then echo ok >"$results/$1.verdict"; else echo failed >"$results/$1.verdict"; fi
}
export -f one_start
export program results
seq "$starts" | xargs -P "$parallel" -I{} bash -c 'one_start {}' "$0"
mapfile -t failures < <(grep -lx failed "$results"/*.verdict || true)
for verdict in "${failures[@]}"; do
    echo "start $(basename "$verdict" .verdict):" && sed 's/^/  /' "${verdict%.verdict}.log"
done
failed=${#failures[@]}
echo "$((starts - failed)) of $starts starts on fresh Xvfb servers without -noreset, $parallel at a time, showed the window's first run; $failed failed"
((failed == 0))
