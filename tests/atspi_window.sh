#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the real program with a real AT-SPI bus in an X server of its own and reads its window
# through the bus, as a screen reader does: every control's role and name, and what the screen
# reader is told after an "Einzelschritt" pressed through the accessible action.
# Usage: atspi_window.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/atspi_session.sh"
in_atspi_session "$@"
start_program "$1"
# Debian's pyatspi belongs to the system's Python.
/usr/bin/python3 "$(dirname "$0")/atspi_window.py" "$program_pid"
