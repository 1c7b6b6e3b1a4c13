#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Memory and start-up against the empty-window yardstick, on Qt's offscreen platform and in Xvfb:
# the peak resident set (VmHWM), the time from the exec to the first paint done (the yardstick) or
# to the first filled panel done (the program), and the CPU time used while idle. The yardstick's
# variants add the program's fonts, its combo box and three kept panel pictures, one at a time, so
# that the share of each shows. Every figure is the median of several runs, taken in turns.
# Usage: tools/startup_memory.sh [BUILD_DIR] [RUNS]    (default build/release, 5 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-5}
source "$root/tools/bench_session.sh"

idle_seconds=3
# The yardstick's arguments for each variant; the first is the empty window itself.
variants=("" "fonts" "fonts combo" "fonts combo panels")
label_of() { [[ -z "$1" ]] && echo yardstick-empty || echo "yardstick-${1// /-}"; }
# calc EXPRESSION [DIGITS]: the value of an arithmetic expression, rounded.
calc() { awk "BEGIN { printf \"%.${2:-1}f\", $1 }"; }

# run_once WHERE LABEL MILESTONE IDLE PROGRAM ARGS...: one start, its figures appended to
# $work/LABEL.figures as "MILESTONE_US PEAK_RSS_KIB IDLE_CPU_TICKS FIRST_PAINT_US" (idle -1 when
# not measured).
run_once() {
    local where=$1 label=$2 milestone=$3 idle=$4
    shift 4
    observe "$label" "$where" "$@"
    local pid=$observed_pid
    poll_until 30 "$label: $milestone" "$pid" reached "$label" "$milestone"
    local idle_cpu=-1
    if [[ "$idle" == yes ]]; then
        local before
        before=$(cpu_ticks "$pid")
        # The span over which idle CPU is measured, not a wait for anything.
        sleep "$idle_seconds"
        idle_cpu=$(($(cpu_ticks "$pid") - before))
    fi
    local rss
    rss=$(peak_rss_kib "$pid")
    echo "$(($(value "$label" "$milestone") / 1000)) $rss $idle_cpu $(($(value "$label" first_paint_idle_ns) / 1000))" \
        >>"$work/$label.figures"
    finish "$pid"
}

# median LABEL COLUMN, least LABEL COLUMN: the median and the least value of one column of a
# label's figures. On a busy machine other work only ever adds to a time, so the least is the
# steadier figure for the start-up.
median() {
    awk -v c="$2" '{ print $c }' "$work/$1.figures" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
least() {
    awk -v c="$2" '{ print $c }' "$work/$1.figures" | sort -n | awk 'NR == 1'
}

measure_on() {
    local where=$1 title=$2
    rm -f "$work"/*.figures
    local run variant
    for ((run = 1; run <= runs; run++)); do
        for variant in "${variants[@]}"; do
            local idle=no
            [[ -z "$variant" ]] && idle=yes
            # shellcheck disable=SC2086 # the variant's words are the yardstick's arguments
            run_once "$where" "$(label_of "$variant")" first_paint_idle_ns "$idle" \
                "$build/bench/yardstick_empty_window" $variant
        done
        run_once "$where" program filled_idle_ns yes "$build/tavoline"
    done

    echo "== $title, median of $runs runs; $(load_note)"
    local empty_us empty_rss program_us program_rss program_idle empty_idle
    empty_us=$(median yardstick-empty 1)
    empty_rss=$(median yardstick-empty 2)
    empty_idle=$(median yardstick-empty 3)
    program_us=$(median program 1)
    program_rss=$(median program 2)
    program_idle=$(median program 3)
    printf "  %-38s first paint done %7.1f ms   peak RSS %6.1f MiB   idle CPU %s ticks in %s s\n" \
        "empty window (yardstick)" "$(calc "$empty_us / 1000")" "$(calc "$empty_rss / 1024")" \
        "$empty_idle" "$idle_seconds"
    local previous=$empty_rss variant_rss
    for variant in "${variants[@]:1}"; do
        variant_rss=$(median "$(label_of "$variant")" 2)
        printf "  %-38s first paint done %7.1f ms   peak RSS %6.1f MiB (+%.1f MiB)\n" "empty window + ${variant// / + }" \
            "$(calc "$(median "$(label_of "$variant")" 1) / 1000")" "$(calc "$variant_rss / 1024")" \
            "$(calc "($variant_rss - $previous) / 1024")"
        previous=$variant_rss
    done
    printf "  %-38s first paint done %7.1f ms, first filled panel done %7.1f ms   peak RSS %6.1f MiB (+%.1f MiB)   idle CPU %s ticks in %s s\n" \
        "program" "$(calc "$(median program 4) / 1000")" "$(calc "$program_us / 1000")" "$(calc "$program_rss / 1024")" \
        "$(calc "($program_rss - $previous) / 1024")" "$program_idle" "$idle_seconds"
    printf "  target 3, peak RSS program / empty window:                          %.3f (at most 1.2)\n" \
        "$(calc "$program_rss / $empty_rss" 3)"
    local controls_rss
    controls_rss=$(median yardstick-fonts-combo 2)
    printf "  without the share of fonts and combo box, program / (empty window + fonts + combo): %s\n" \
        "$(calc "$program_rss / $controls_rss" 3)"
    printf "  target 4, first filled panel / (empty window's first paint + 100 ms): %s (at most 1.15); of the least times, %s / (%s + 100) ms = %s\n" \
        "$(calc "$program_us / ($empty_us + 100000)" 3)" "$(calc "$(least program 1) / 1000")" \
        "$(calc "$(least yardstick-empty 1) / 1000")" "$(calc "$(least program 1) / ($(least yardstick-empty 1) + 100000)" 3)"
    printf "  target 4, idle CPU of the program: %s clock ticks of 1/%s s in %s s (zero wanted)\n" \
        "$program_idle" "$clock_ticks_per_second" "$idle_seconds"
}

measure_on offscreen offscreen
start_xvfb
measure_on "$xvfb_display" "Xvfb"
