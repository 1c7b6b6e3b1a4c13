#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Instructions of whole ticks under Xvfb, for the program in "Vergleich: Minsort und Bubblesort" at
# 10 ms and for the ticker yardstick: each runs under callgrind with instrumentation switched on for
# 20 s of ticking, and the script prints ticks, instructions per tick, and how many ticks made the
# xcb backing store wait for the X server (QXcbConnection::sync), which costs CPU time outside the
# instruction count. Slow: about two minutes.
# Usage: tools/xvfb_tick_callgrind.sh [BUILD_DIR]    (default build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
out=$build/tick_callgrind
if [[ -z "${TAVOLINE_IN_XVFB:-}" ]]; then
    mkdir -p "$out"
    TAVOLINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
fail() { echo "FAIL: $*" >&2; exit 1; }

# profile NAME PROGRAM: 20 s of ticks under callgrind; the caller starts the ticking in between.
start() {
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/$1.out" "$2" 2>"$out/$1.log" &
    pid=$!
}
measure() {
    callgrind_control -i on "$pid" >/dev/null 2>&1
    sleep 20
    callgrind_control -i off "$pid" >/dev/null 2>&1
    callgrind_control -d "$pid" >/dev/null 2>&1
    until ls "$out/$1.out."* >/dev/null 2>&1; do sleep 0.2; done
    kill "$pid"
    wait "$pid" || true
}

rm -f "$out"/*.out*
start program "$build/tavoline"
windows=$(timeout 120 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') || fail "no program window"
window=${windows%%$'\n'*}
sleep 15 # under valgrind the first run takes this long to be drawn
xdotool mousemove --window "$window" 100 404 click 1
xdotool key --window "$window" Down Down Down Down
sleep 8
xdotool mousemove --window "$window" 500 445 click 1
xdotool key --window "$window" Home
xdotool mousemove --window "$window" 488 409 click 1
sleep 3
measure program
start ticker "$build/bench/yardstick_ticker"
sleep 15
measure ticker

python3 - "$out" <<'PY'
import re, sys
out = sys.argv[1]
def calls(path, name):
    names, total, callee = {}, 0, ''
    for line in open(path):
        m = re.match(r'^c?fn=\((\d+)\)(?: (.*))?$', line)
        if m:
            if m.group(2):
                names[m.group(1)] = m.group(2).strip()
            if line.startswith('cfn='):
                callee = names.get(m.group(1), '')
            continue
        m = re.match(r'^calls=(\d+)', line)
        if m and name in callee:
            total += int(m.group(1))
    return total
def instructions(path):
    for line in open(path):
        if line.startswith('totals:'):
            return int(line.split()[1])
for label, tick in (('program', 'TForm1::Timer1Timer'), ('ticker', 'QTimer::timeout')):
    path = f'{out}/{label}.out.1'
    ticks = calls(path, tick)
    print(f'{label}: {ticks} ticks, {instructions(path) / ticks:,.0f} instructions per tick, '
          f'{calls(path, "QXcbConnection::sync")} waits for the X server, '
          f'{calls(path, "QBackingStore::flush")} flushes')
PY
