#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The long run: a million steps in each mode that shows visualisers, through the real window's
# handlers, on the optimised build; the window's events (its repaints) are handled after every
# tenth step. Prints one line per mode (steps, real steps, runs, time, resident memory) and fails,
# saying why, at the first fault.
# Usage: tools/soak.sh [STEPS_PER_MODE]    (default 1000000; builds the release preset's soak_run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=${1:-1000000}
cd "$root"
cmake --preset release >/dev/null
nice -n 10 cmake --build --preset release --target soak_run >/dev/null
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$root/build/release/tests/runtime} \
    "$root/build/release/tests/soak_run" --steps "$steps" --events-every 10 --sample-every 50000
