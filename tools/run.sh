#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the program if a display is reachable, and says how to start it otherwise.
set -euo pipefail
program="$1"
if [[ -n "${WAYLAND_DISPLAY:-}" ]] || { [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; }; then
    exec "$program"
fi
echo "No display reachable${DISPLAY:+ at DISPLAY=$DISPLAY}: run 'make run' from a desktop session, or headless with 'xvfb-run -a make run'." >&2
exit 1
