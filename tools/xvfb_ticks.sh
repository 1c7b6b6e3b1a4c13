#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The fastest speed under Xvfb: the unchanged program and the ticker yardstick run at the same
# time, each on an X server of its own, for 10 s at 10 ms in each comparison mode. The program is
# driven as a person would: the mode chosen with Down presses on the combo box, the track bar set
# to 10 ms with Home, then "automatisch". The observer preloaded into both counts the ticks of
# their Timer1 and the paints of their panels; CPU time comes from /proc.
# A comparison with Quicksort ends before the 10 s are up (Quicksort finishes after about 650
# steps and stops the timer), so the on-time share and the CPU are also given per span of ticking.
# Usage: tools/xvfb_ticks.sh [BUILD_DIR]    (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
source "$root/tools/bench_session.sh"
artefacts=$work/shots
mkdir -p "$artefacts"

measured_seconds=10
modes=([5]="Vergleich: Minsort und Bubblesort" [6]="Vergleich: Minsort und Quicksort"
    [7]="Vergleich: Bubblesort und Quicksort")
# In window coordinates: ComboBox1's field, TrackBar1's middle, Button3 ("automatisch").
combo=(100 404)
track_bar=(500 445)
automatic=(488 409)

start_xvfb
program_display=$xvfb_display
program_xvfb=$xvfb_pid
start_xvfb
ticker_display=$xvfb_display
ticker_xvfb=$xvfb_pid
export DISPLAY=$program_display

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
is() { [[ "$(pixel "$1" "$2" "$3")" == "$4" ]]; }
first_run_shown() { shoot window && is window 17 369 000000; }
comparison_shown() {
    shoot comparison && is comparison 17 179 000000 && is comparison 17 359 000000 &&
        ! is comparison 17 369 000000
}
ticking() {
    snapshot "$1" "$2"
    local count rest
    read -r count rest <<<"$(ticks "$1" Timer1)"
    ((count > 0))
}

# figures NAME PID: one line of what is needed at either end of the window.
figures() {
    snapshot "$1" "$2"
    echo "$(ticks "$1" Timer1) $(paints "$1" "$3") $(cpu_ticks "$2") $(cpu_ticks "$4")"
}

measure_mode() {
    local mode=$1
    observe program "$program_display" "$build/tavoline"
    program_pid=$observed_pid
    local windows
    windows=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') \
        || fail "no program window within 20 s"
    window=${windows%%$'\n'*}
    poll_until 20 "the first run's bars" "$program_pid" first_run_shown

    click_at "${combo[@]}"
    local downs=()
    for ((i = 1; i < mode; i++)); do downs+=(Down); done
    xdotool key --window "$window" "${downs[@]}"
    poll_until 20 "the two panels of ${modes[$mode]}" "$program_pid" comparison_shown
    click_at "${track_bar[@]}"
    xdotool key --window "$window" Home

    observe ticker "$ticker_display" "$build/bench/yardstick_ticker"
    local ticker_pid=$observed_pid
    poll_until 20 "the ticker ticking" "$ticker_pid" ticking ticker "$ticker_pid"
    click_at "${automatic[@]}"
    poll_until 20 "the program's Timer1 ticking after \"automatisch\"" "$program_pid" ticking program "$program_pid"

    local program_start ticker_start program_end ticker_end
    program_start=$(figures program "$program_pid" DrawingPanel "$program_xvfb")
    ticker_start=$(figures ticker "$ticker_pid" bench::KeptImagePanel "$ticker_xvfb")
    # The measured span itself, not a wait for anything.
    sleep "$measured_seconds"
    program_end=$(figures program "$program_pid" DrawingPanel "$program_xvfb")
    ticker_end=$(figures ticker "$ticker_pid" bench::KeptImagePanel "$ticker_xvfb")
    finish "$program_pid"
    finish "$ticker_pid"

    echo "== \"${modes[$mode]}\", $measured_seconds s at 10 ms; $(load_note)"
    awk -v hz="$clock_ticks_per_second" -v seconds="$measured_seconds" \
        -v p0="$program_start" -v p1="$program_end" -v t0="$ticker_start" -v t1="$ticker_end" '
        # Fields: ticks, last tick ns, CPU ns at the last tick, active, interval, paints, CPU ticks, X server CPU ticks.
        function load(line, into) { split(line, into, " ") }
        BEGIN {
            load(p0, a); load(p1, b); load(t0, c); load(t1, d)
            if (b[5] != 10) { print "FAIL: the program ticks every " b[5] " ms, not 10: the track bar did not take Home" > "/dev/stderr"; exit 1 }
            pn = b[1] - a[1]; tn = d[1] - c[1]
            pspan = (b[2] - a[2]) / 1e9; tspan = (d[2] - c[2]) / 1e9
            pon = pn / (pspan * 100); ton = tn / (tspan * 100)
            pcpu = (b[7] - a[7]) / hz; tcpu = (d[7] - c[7]) / hz
            prate = (b[3] - a[3]) / 1e9 / pspan; trate = (d[3] - c[3]) / 1e9 / tspan
            printf "  ticks in the same %d s: program %d, ticker %d (%.4f)\n", seconds, pn, tn, pn / tn
            if (b[4] == 0)
                printf "  the program'"'"'s run ended %.2f s into the window and stopped Timer1; per-span figures below\n", pspan
            printf "  ticks on time (ticks / 10-ms ticks due over the ticking span): program %.4f over %.2f s, ticker %.4f over %.2f s\n", pon, pspan, ton, tspan
            printf "  target 2, ticks: program / ticker = %.4f (at least 0.995) %s\n", pon / ton, (pon / ton >= 0.995 ? "met" : "MISSED")
            printf "  CPU in the window (/proc utime+stime): program %.2f s, ticker %.2f s, ratio %.2f\n", pcpu, tcpu, pcpu / tcpu
            printf "  CPU per second of ticking (at the ticks): program %.3f, ticker %.3f\n", prate, trate
            printf "  target 2, CPU: program / ticker = %.2f (at most 1.3) %s\n", prate / trate, (prate / trate <= 1.3 ? "met" : "MISSED")
            printf "  paints per tick: program %.2f (DrawingPanel), ticker %.2f\n", (b[6] - a[6]) / pn, (d[6] - c[6]) / tn
            printf "  X server CPU in the window: the program'"'"'s %.2f s, the ticker'"'"'s %.2f s\n", (b[8] - a[8]) / hz, (d[8] - c[8]) / hz
        }'
}

for mode in 5 6 7; do
    measure_mode "$mode"
done
