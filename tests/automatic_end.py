# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Waits until the running program's automatic stepping is over, read over AT-SPI: "automatisch" is
no longer checked (a finished Minsort or Quicksort stopped the timer), or every named chart says in
its description that its run is sorted (Bubblesort alone never stops it). So a test learns of the
end without asking the screen reader whose words it checks. Prints the names of the sorted charts,
one a line, and what each chart said to stderr. Usage: automatic_end.py PID SECONDS NAME... Exits
non-zero with a line saying what the charts said last."""
import sys
import time

import pyatspi

from atspi_program import window_of_program

PID = int(sys.argv[1])
SECONDS = float(sys.argv[2])
NAMES = sys.argv[3:]


def automatic_button(node):
    for child in node:
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == "automatisch":
            return child
        found = automatic_button(child)
        if found is not None:
            return found
    return None


said = {}
deadline = time.monotonic() + SECONDS
while True:
    try:
        window = window_of_program(PID)
        # The button first: once it reads off, the charts are read after the last step.
        stepping = automatic_button(window).getState().contains(pyatspi.STATE_CHECKED)
        charts = {c.name: c for c in window if c.getRole() == pyatspi.ROLE_CHART}
        said = {name: charts[name].description for name in NAMES}
        sorted_ones = [name for name in NAMES if "fertig sortiert" in said[name]]
        if not stepping or len(sorted_ones) == len(NAMES):
            for name in NAMES:
                print(f"at the end of automatic stepping, {name}'s chart said: {said[name]}", file=sys.stderr)
            print("\n".join(sorted_ones))
            sys.exit(0)
    except Exception:  # the window may not answer for a moment under load
        pass
    if time.monotonic() > deadline:
        sys.exit(f"FAIL: automatic stepping of {NAMES} still on after {SECONDS:g} s; the charts said: {said}")
    # The descriptions are computed when asked, on the program's own thread: asked rarely.
    time.sleep(0.5)
