#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the program if a display is named, and says how to start it otherwise. Whether the display
# answers the program finds out itself: a client asking first, and ending, would be the last client
# of a server that resets (xvfb-run's), which then resets under the program's start.
set -euo pipefail
program="$1"
if [[ -n "${WAYLAND_DISPLAY:-}" || -n "${DISPLAY:-}" ]]; then
    exec "$program"
fi
echo "No display named (neither DISPLAY nor WAYLAND_DISPLAY is set): run 'make run' from a desktop session, or headless with 'xvfb-run -a make run'." >&2
exit 1
