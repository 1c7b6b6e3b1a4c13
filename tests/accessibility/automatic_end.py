# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Waits until the running program's automatic stepping is over, read over AT-SPI: "automatisch" is
no longer checked, twice in a row (a finished Minsort or Quicksort stopped the timer), or every
named chart says in its description that its run is sorted (Bubblesort alone never stops it). So a
test learns of the end without asking the screen reader whose words it checks. Prints the names of
the sorted charts, one a line, and what each chart said to stderr. Usage: automatic_end.py PID
SECONDS NAME... Exits non-zero with a line saying what the charts said last."""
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
stopped_reads = 0
deadline = time.monotonic() + SECONDS
while True:
    try:
        window = window_of_program(PID)
        # The button first: once it reads off, the charts are read after the last step.
        state = automatic_button(window).getState()
        charts = {c.name: c for c in window if c.getRole() == pyatspi.ROLE_CHART}
        said = {name: charts[name].description for name in NAMES}
        # A call the program does not answer in time comes back as an empty state set or an empty
        # text, not as an error: such a read says nothing. The button is always enabled.
        if not state.contains(pyatspi.STATE_ENABLED) or not all(said.values()):
            print(f"a read over AT-SPI came back empty: {state.getStates()}, {said}", file=sys.stderr)
        else:
            stopped_reads = 0 if state.contains(pyatspi.STATE_CHECKED) else stopped_reads + 1
            sorted_ones = [name for name in NAMES if "fertig sortiert" in said[name]]
            if stopped_reads >= 2 or len(sorted_ones) == len(NAMES):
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
