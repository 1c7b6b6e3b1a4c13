#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# What the program spends at the fastest speed with Orca listening, beside the same without a screen
# reader: the real program under Xvfb and a window manager, driven by keys to 10 ms with 100 values
# in a MODE ("Minsort" or "Vergleich"), with "Schrittanzeige" checked if COUNTS is "counts", the
# process's CPU time over SECONDS of ticking, from /proc/PID/stat. Prints one line: mode, counts or
# not, with or without Orca, the program's % of one core, and with Orca also Orca's % of one core and
# the name changes the program sent over the accessibility bus meanwhile.
# Usage: tools/orca_cpu.sh orca|none MODE PROGRAM [SECONDS] [counts]
set -euo pipefail
tests=$(cd "$(dirname "$0")/../tests" && pwd)
source "$tests/lib/xvfb_session.sh"
source "$tests/lib/atspi_session.sh"
source "$tests/lib/orca_session.sh"
in_atspi_session "$@"
reader=$1 mode=$2 program=$3 seconds=${4:-10} counts=${5:-}
# Orca goes before the registry it talks to.
trap 'end_orca; end_atspi_session' EXIT

start_window_manager
if [[ $reader == orca ]]; then
    log=$atspi_dir/orca.log
    start_orca
else
    # The bus is there, but no screen reader has switched Qt's bridge on.
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
fi
start_program "$program"
# The start-up run first, then the keys: Tab to the mode, the comparison four items down, the
# slider to its left end, "automatisch".
sleep 2
keys=()
[[ $counts == counts ]] && keys+=(space)
keys+=(Tab Tab)
[[ $mode == Vergleich ]] && keys+=(Down Down Down Down)
keys+=(Tab Tab Tab Home shift+Tab space)
for key in "${keys[@]}"; do
    xdotool key --window "$window" "$key"
    sleep 0.3
done
sleep 2
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
percent() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
monitor_log="$atspi_dir/names.log"
if [[ $reader == orca ]]; then
    dbus-monitor --address "${a11y_bus// /}" \
        "type='signal',interface='org.a11y.atspi.Event.Object',member='PropertyChange'" >"$monitor_log" 2>/dev/null &
    atspi_pids+=($!)
fi
before=$(ticks "$program_pid")
[[ $reader == orca ]] && orca_before=$(ticks "$orca_pid")
sleep "$seconds"
after=$(ticks "$program_pid")
line="$mode ${counts:-nocounts} $reader $(percent $((after - before)))"
if [[ $reader == orca ]]; then
    orca_after=$(ticks "$orca_pid")
    line+=" $(percent $((orca_after - orca_before))) $(grep -c 'string "accessible-name"' "$monitor_log" || true)"
fi
echo "$line"
