#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The performance budget in one run: a build under test and a baseline build, side by side. In each
# round the two run at the same time, each on an X server of its own, both through bench/probe (the
# program's window, set up as the program sets it up), and the order in which they start alternates:
#   CPU, share of one core, and ticks on time over SECONDS of ticking at 10 ms, 100 values,
#   in "Vergleich: Minsort und Bubblesort" and in "Minsort";
#   peak memory of those runs against the same window whose panels were never drawn;
#   start-up, from the launch to the start-up run's filled panel painted.
# Prints each figure as min-max (median) over the rounds, and the ratio of the two builds per round.
# Usage: tools/measure.sh [--rounds N] [--seconds S] BASELINE_BUILD [BUILD]
#   BUILD defaults to build/release; both are release builds (cmake --preset release), brought up to
#   date here. Defaults: 10 rounds of 10 s.
# Or: tools/measure.sh --startup-memory [--rounds N] [BUILD]: the peak memory of the program's
#   start-up and of a bare Qt window of the same size with one 10-ms timer, under X (Xvfb) and on a
#   Wayland compositor (headless weston) as the program chooses, and with Qt's own EGL integration.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/lib/xvfb_session.sh"
if [[ "${1:-}" == --startup-memory ]]; then
    shift
    rounds=5
    [[ "${1:-}" != --rounds ]] || { rounds=$2; shift 2; }
    dir=$(cd "${1:-$root/build/release}" && pwd)
    work=$(mktemp -d)
    weston_pid=
    trap 'end_processes "$weston_pid"; end_session; rm -rf "$work"' EXIT
    export XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM QT_WAYLAND_CLIENT_BUFFER_INTEGRATION WAYLAND_DISPLAY
    cmake --build "$dir" --target tavoline >"$work/build.log" 2>&1 || fail "building $dir: $(tail -5 "$work/build.log")"
    { cmake -S "$root/bench/probe" -B "$work/probe" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVOLINE_BUILD="$dir" &&
        cmake --build "$work/probe"; } >>"$work/build.log" 2>&1 || fail "building the probe: $(tail -5 "$work/build.log")"
    start_xvfb
    export XAUTHORITY=$session/auth
    weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket=tavoline-measure \
        --idle-time=0 --no-config --debug >"$work/weston.log" 2>&1 &
    weston_pid=$!
    poll 30 "weston's socket" test -S "$XDG_RUNTIME_DIR/tavoline-measure"
    # shown x11|wayland: the started program's window is on that display.
    # shellcheck disable=SC2317 # poll calls it
    shown() {
        if [[ $1 == x11 ]]; then
            DISPLAY=$xvfb_display xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1
        else
            WAYLAND_DISPLAY=tavoline-measure weston-debug scene-graph 2>/dev/null | grep -q "PID $program_pid, "
        fi
    }
    # peak x11|wayland COMMAND...: VmHWM in KiB of COMMAND once its window has been shown for 2 s,
    # when the program's start-up run has long been drawn.
    peak() {
        local where=$1
        shift
        if [[ $where == x11 ]]; then
            DISPLAY=$xvfb_display "$@" 2>>"$work/programs.log" &
        else
            WAYLAND_DISPLAY=tavoline-measure "$@" 2>>"$work/programs.log" &
        fi
        program_pid=$!
        poll 30 "the window of $* on $where" shown "$where"
        nap 2
        awk '$1 == "VmHWM:" { print $2 }' "/proc/$program_pid/status"
        end_processes "$program_pid"
        program_pid=
    }
    # figure_of SUBJECT WHERE COMMAND...: one line of figures; a peak that failed ends the script.
    figure_of() {
        local subject=$1 where=$2 kib
        shift 2
        kib=$(peak "${where%-egl}" "$@") && [[ -n "$kib" ]] || exit 1
        echo "$subject $where $kib" >>"$work/figures"
    }
    # shellcheck disable=SC2317 # fail calls it
    programs_report() { echo "what the programs said:"; cat "$work/programs.log"; }
    on_failure programs_report
    : >"$work/figures"
    for ((round = 1; round <= rounds; round++)); do
        for subject in program bare; do
            command=("$dir/tavoline")
            [[ $subject == program ]] || command=("$work/probe/tavoline_probe" bare)
            # The program chooses raster only on this compositor; the bare window is told the same.
            raster=()
            [[ $subject == program ]] || raster=(env QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)
            figure_of "$subject" x11 "${command[@]}"
            figure_of "$subject" wayland "${raster[@]}" "${command[@]}"
            figure_of "$subject" wayland-egl env QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl "${command[@]}"
        done
    done
    figure() { awk -v s="$1" -v w="$2" '$1 == s && $2 == w { print $3 }' "$work/figures" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%d-%d (%d)", v[1], v[NR], v[int((NR + 1) / 2)] }'; }
    median() { figure "$1" "$2" | sed 's/.*(\(.*\))/\1/'; }
    echo "start-up peak memory (VmHWM, KiB), min-max (median) of $rounds rounds, $(git -C "$root" describe --always --dirty);"
    echo "$(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg)"
    echo
    echo "| window | X11 (Xvfb) | Wayland (weston), as the program chooses | Wayland, Qt's EGL integration | Wayland / X11 | Qt's EGL / X11 |"
    echo "| --- | --- | --- | --- | --- | --- |"
    for subject in program bare; do
        echo "| $([[ $subject == program ]] && echo "the program" || echo "bare Qt window, one 10-ms timer") |" \
            "$(figure $subject x11) | $(figure $subject wayland) | $(figure $subject wayland-egl) |" \
            "$(awk -v a="$(median $subject wayland)" -v b="$(median $subject x11)" 'BEGIN { printf "%.3f", a / b }') |" \
            "$(awk -v a="$(median $subject wayland-egl)" -v b="$(median $subject x11)" 'BEGIN { printf "%.3f", a / b }') |"
    done
    exit
fi

rounds=10
seconds=10
while [[ "${1:-}" == --* ]]; do
    case $1 in
    --rounds) rounds=$2 ;;
    --seconds) seconds=$2 ;;
    *) fail "unknown option $1" ;;
    esac
    shift 2
done
[[ $# -ge 1 ]] || fail "usage: tools/measure.sh [--rounds N] [--seconds S] BASELINE_BUILD [BUILD]"
declare -A build
build[baseline]=$(cd "$1" && pwd)
build[test]=$(cd "${2:-$root/build/release}" && pwd)
variants=(baseline test)
modes=("Vergleich: Minsort und Bubblesort" "Minsort")

work=$(mktemp -d)
trap 'end_session; rm -rf "$work"' EXIT
# A bare X server has no session around it; Qt wants a private runtime directory all the same.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

declare -A probe commit display
for variant in "${variants[@]}"; do
    dir=${build[$variant]}
    [[ -f "$dir/CMakeCache.txt" ]] || fail "$dir is no build directory: cmake --preset release"
    source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$dir/CMakeCache.txt")
    commit[$variant]=$(git -C "$source_dir" describe --always --dirty)
    cmake --build "$dir" --target tavoline >"$work/$variant-build.log" 2>&1 \
        || fail "building $dir: $(tail -5 "$work/$variant-build.log")"
    if ! cmake -S "$root/bench/probe" -B "$work/probe-$variant" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTAVOLINE_BUILD="$dir" >>"$work/$variant-build.log" 2>&1 ||
        ! cmake --build "$work/probe-$variant" >>"$work/$variant-build.log" 2>&1; then
        fail "building the probe against $dir: $(tail -5 "$work/$variant-build.log")"
    fi
    probe[$variant]=$work/probe-$variant/tavoline_probe

    start_xvfb
    display[$variant]=$xvfb_display
done
export XAUTHORITY=$session/auth

# measure ROUND ORDER KIND ARGS...: runs the probe of every variant at once, in ORDER, and appends
# what each printed to $work/figures as "VARIANT KIND ROUND KEY VALUE".
measure() {
    local round=$1 kind=$2 order=$3
    shift 3
    local variant pids=()
    for variant in $order; do
        DISPLAY=${display[$variant]} timeout $((seconds + 60)) "${probe[$variant]}" "$@" "$EPOCHREALTIME" \
            >"$work/$variant.out" 2>"$work/$variant.log" &
        pids+=("$!:$variant")
    done
    local entry
    for entry in "${pids[@]}"; do
        wait "${entry%%:*}" || fail "the $kind probe of ${entry#*:} failed: $(cat "$work/${entry#*:}.log")"
    done
    for variant in $order; do
        xargs -n 2 <"$work/$variant.out" | sed "s/^/$variant $kind $round /" >>"$work/figures"
    done
}

loads=()
for ((round = 1; round <= rounds; round++)); do
    order="baseline test"
    ((round % 2 == 0)) && order="test baseline"
    for mode in "${modes[@]}"; do
        measure "$round" "${mode// /_}" "$order" run "$mode" "$seconds"
    done
    measure "$round" never-drawn "$order" never-drawn
    loads+=("$(cut -d' ' -f1 /proc/loadavg)")
done

# series VARIANT KIND KEY [PER_KIND PER_KEY]: "ROUND VALUE" of one figure in every round, divided
# by another figure of the same variant and round where one is named.
series() {
    awk -v v="$1" -v k="$2" -v key="$3" -v pk="${4:-}" -v pkey="${5:-}" '
        $1 == v && $2 == k && $4 == key { x[$3] = $5 }
        $1 == v && $2 == pk && $4 == pkey { d[$3] = $5 }
        END { for (r in x) if (pk == "") print r, x[r]; else if (d[r] > 0) print r, x[r] / d[r] }' \
        "$work/figures"
}
# spread: "MIN-MAX (MEDIAN)" of the numbers on its input; median: the median alone.
spread() {
    sort -g | awk 'function f(x) { return x >= 100 ? sprintf("%.0f", x) : sprintf("%.4g", x) }
        { v[NR] = $1 }
        END { if (NR == 0) print "-"; else print f(v[1]) "-" f(v[NR]) " (" f(v[int((NR + 1) / 2)]) ")" }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR == 0 ? "nan" : v[int((NR + 1) / 2)]) }'; }
# table_row LABEL KIND KEY [PER_KIND PER_KEY]: one line of the table, each build's figure and, per round,
# test / baseline; sets $ratio and $tested to the medians of that ratio and of the test's figure.
table_row() {
    local label=$1
    shift
    series baseline "$@" >"$work/baseline.series"
    series test "$@" >"$work/test.series"
    awk 'NR == FNR { b[$1] = $2; next } ($1 in b) && b[$1] > 0 { print $2 / b[$1] }' \
        "$work/baseline.series" "$work/test.series" >"$work/ratios"
    ratio=$(median <"$work/ratios")
    tested=$(cut -d' ' -f2 "$work/test.series" | median)
    echo "| $label | $(cut -d' ' -f2 "$work/baseline.series" | spread) |" \
        "$(cut -d' ' -f2 "$work/test.series" | spread) | $(spread <"$work/ratios") |"
}
# verdict WHAT VALUE CONDITION: "met" or "MISSED" for VALUE (awk's condition on v).
verdict() { awk -v what="$1" -v v="$2" "BEGIN { print what \": \" v \" \" ($3 ? \"met\" : \"MISSED\") }"; }

echo "test ${commit[test]} against baseline ${commit[baseline]}: $rounds rounds of $seconds s at 10 ms, 100 values,"
echo "both at once on Xvfb; $(nproc) cores, load average after each round: ${loads[*]}"
echo
echo "| min-max (median) over the rounds | baseline | test | test / baseline |"
echo "| --- | --- | --- | --- |"
verdicts=()
for mode in "${modes[@]}"; do
    kind=${mode// /_}
    table_row "CPU, % of one core, \"$mode\"" "$kind" cpu_percent
    verdicts+=("$(verdict "CPU, test / baseline, \"$mode\" (at most 1.10)" "$ratio" "v <= 1.10")")
    table_row "ticks on time (ticks / due), \"$mode\"" "$kind" ticks "$kind" due
    verdicts+=("$(verdict "ticks, test / baseline, \"$mode\" (at least 0.995)" "$ratio" "v >= 0.995")")
    table_row "peak memory / never drawn, \"$mode\"" "$kind" peak_kib never-drawn peak_kib
    verdicts+=("$(verdict "peak memory / never drawn, test, \"$mode\" (at most 1.05)" "$tested" "v <= 1.05")")
done
table_row "peak memory never drawn, KiB" never-drawn peak_kib
table_row "start-up to the filled panel shown, ms" "${modes[0]// /_}" startup_ms
table_row "start-up never drawn, first paint, ms" never-drawn first_paint_ms
echo
printf '%s\n' "${verdicts[@]}"
