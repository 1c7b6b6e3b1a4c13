#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the real program with a real AT-SPI bus in an X server of its own and reads its window
# through the bus, as a screen reader does: every control's role and name, and what the screen
# reader is told after an "Einzelschritt" pressed through the accessible action.
# Usage: atspi_window.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/xvfb_session.sh"
source "$here/../lib/atspi_session.sh"
in_atspi_session "$@"
start_program "$1"
# Debian's pyatspi belongs to the system's Python. Its waits cannot see the program, the bus or the
# registry end: the poll here does, and fails at once.
/usr/bin/python3 "$here/atspi_window.py" "$program_pid" &
reader=$!
atspi_pids+=("$reader")
reader_done() { ! kill -0 "$reader" 2>/dev/null; }
poll 80 "the window read over the bus" reader_done
unset 'atspi_pids[-1]'
wait "$reader"
