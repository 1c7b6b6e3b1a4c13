#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Builds the release preset and runs every benchmark, printing the figures that
# docs/performance.md records: the Google Benchmark timings, the callgrind instruction counts
# with the per-step ratios, start-up and memory, and the fastest speed under Xvfb.
# Usage: tools/benchmarks.sh    (about ten minutes on two cores; a copy goes to build/release/benchmarks.txt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$root/build/release
cmake --preset release >/dev/null
nice -n 10 cmake --build --preset release
[[ -x "$build/bench/bench_sorting" ]] || { echo "FAIL: no bench programs; is libbenchmark-dev installed?" >&2; exit 1; }

{
    echo "# Tavoline benchmarks, $(date -u +%Y-%m-%dT%H:%MZ), commit $(git rev-parse --short HEAD)"
    echo "## Wall time (Google Benchmark, offscreen)"
    QT_QPA_PLATFORM=offscreen "$build/bench/bench_sorting"
    QT_QPA_PLATFORM=offscreen "$build/bench/yardstick_full_redraw"
    echo "## Target 1: instructions per step (tools/callgrind.sh)"
    tools/callgrind.sh "$build"
    echo "## Targets 3 and 4: memory, start-up, idle (tools/startup_memory.sh)"
    tools/startup_memory.sh "$build"
    echo "## Target 2: the fastest speed under Xvfb (tools/xvfb_ticks.sh)"
    tools/xvfb_ticks.sh "$build"
} 2>&1 | tee "$build/benchmarks.txt"
