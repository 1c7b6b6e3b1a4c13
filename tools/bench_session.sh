# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the measuring scripts: the program and the yardsticks started with the observer
# preloaded (bench/observer.cpp), on Qt's offscreen platform or on X servers of their own, their
# reports read and their CPU time taken from /proc. Waits poll; every failure says why.
# Expects $build (the release build) and sets $work, a directory that goes at exit.

source "$(dirname "${BASH_SOURCE[0]}")/../tests/xvfb_session.sh"

observer=$build/bench/libtavoline_observer.so
[[ -f "$observer" && -x "$build/tavoline" ]] \
    || fail "no release build in $build: cmake --preset release && cmake --build --preset release"
work=$(mktemp -d)
started=()
# A bare X server has no session around it; Qt wants a private runtime directory all the same.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

end_measuring() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap end_measuring EXIT

# poll_until SECONDS WHAT PID COMMAND...: runs COMMAND every 20 ms until it succeeds; fails after
# SECONDS or when the process PID has ended.
poll_until() {
    local seconds=$1 what=$2 pid=$3
    shift 3
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what: not seen within $seconds s"
        kill -0 "$pid" 2>/dev/null || fail "$what: the process ended (log: $(cat "$work"/*.log 2>/dev/null))"
        sleep 0.02
    done
}

# start_xvfb: starts an X server with a 24-bit screen on a free display; sets $xvfb_display and
# $xvfb_pid. It stays up between clients (-noreset), where a reset would refuse the next one.
start_xvfb() {
    local number_file
    number_file=$(mktemp -p "$work" display.XXXX)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" 2>"$number_file.log" &
    xvfb_pid=$!
    started+=("$xvfb_pid")
    poll_until 20 "an X server taking a display" "$xvfb_pid" test -s "$number_file"
    xvfb_display=:$(tr -d '\n' <"$number_file")
}

# observe NAME WHERE PROGRAM ARGS...: starts PROGRAM with the observer preloaded, on the X display
# WHERE or, for WHERE = offscreen, on Qt's offscreen platform, its report in $work/NAME.report and
# its output in $work/NAME.log; sets $observed_pid. The observer's clock starts at the exec.
observe() {
    local name=$1 where=$2
    shift 2
    local platform=(DISPLAY="$where")
    [[ "$where" == offscreen ]] && platform=(QT_QPA_PLATFORM=offscreen)
    rm -f "$work/$name.report"
    env "${platform[@]}" LD_PRELOAD="$observer" OBSERVER_REPORT="$work/$name.report" \
        OBSERVER_T0="$EPOCHREALTIME" "$@" >"$work/$name.log" 2>&1 &
    observed_pid=$!
    started+=("$observed_pid")
    poll_until 20 "$name starting to be observed" "$observed_pid" test -f "$work/$name.report"
}

# finish PID: ends a started process and waits for it.
finish() {
    kill "$1" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while kill -0 "$1" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.02
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# value NAME KEY: the number after KEY in NAME's report, -1 while there is none.
value() {
    awk -v key="$2" '$1 == key { v = $2 } END { print (v == "" ? -1 : v) }' "$work/$1.report"
}
# ticks NAME TIMER: "COUNT LAST_TICK_NS CPU_NS_AT_LAST_TICK ACTIVE INTERVAL_MS" of a named timer,
# zeros while it has not ticked.
ticks() {
    awk -v timer="$2" '$1 == "ticks" && $2 == timer { t = $3 " " $4 " " $5 " " $6 " " $7 }
        END { print (t == "" ? "0 0 0 0 0" : t) }' "$work/$1.report"
}
# paints NAME CLASS: the paint events of widgets of CLASS so far.
paints() {
    awk -v class="$2" '$1 == "paints" && $2 == class { n = $3 } END { print n + 0 }' "$work/$1.report"
}
reached() { (($(value "$1" "$2") >= 0)); }
newer_than() { (($(value "$1" report) > $2)); }

# snapshot NAME PID: asks the observer for a fresh report and waits for it.
snapshot() {
    local before
    before=$(value "$1" report)
    kill -USR1 "$2"
    poll_until 10 "a fresh report of $1" "$2" newer_than "$1" "$before"
}

# cpu_ticks PID: user plus system time of a process so far, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat") || fail "process $1 is gone"
    # The fields after the command name, which is in parentheses: utime and stime are 12th and 13th.
    local -a fields
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}
clock_ticks_per_second=$(getconf CLK_TCK)

# peak_rss_kib PID: the process's peak resident set so far (VmHWM).
peak_rss_kib() {
    awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status" || fail "process $1 is gone"
}

# load_note: the load average and core count, for the record beside every figure.
load_note() {
    echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
