# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Reads the running program's window over AT-SPI and presses "Einzelschritt" through the accessible
action. Usage: atspi_window.py PID. Exits non-zero with a line per fault."""
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
WINDOW_TITLE = "Tavoline visualisiert im Vergleich "

# The window's children over the bus, in order: role and name; None where the test below says more.
CONTROLS = [
    ("label", ""),
    ("check box", "Schrittanzeige"),
    ("panel", ""),
    ("panel", ""),
    ("check box", "Feldgröße"),
    ("spin button", "Feldgröße"),
    ("chart", "Minsort"),
    ("chart", "Bubblesort"),
    ("chart", "Quicksort"),
    ("notification", None),
]
PANEL1 = [("push button", "Start / Neu"), ("combo box", "Sortierverfahren"), ("push button", "Einzelschritt")]
PANEL2 = [("label", "Max "), ("slider", "Millisekunden pro Schritt"), ("push button", "automatisch")]
ITEMS = ["Minsort", "Bubblesort", "Quicksort", "Trennlinie", "Vergleich: Minsort und Bubblesort",
         "Vergleich: Minsort und Quicksort", "Vergleich: Bubblesort und Quicksort"]

faults = []


def check(condition, fault):
    if not condition:
        faults.append(fault)
    return condition


def wait_for(seconds, what, probe):
    """Polls probe, dispatching AT-SPI events meanwhile, until it returns something true."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        try:
            found = probe()
        except Exception:  # an object may vanish or not answer yet while the program starts
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: {what}: not seen within {seconds} s")
        time.sleep(0.05)


def window_of_program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            for window in app:
                if window.name == WINDOW_TITLE:
                    return window
    return None


def shape(node):
    return [(child.getRoleName(), child.name) for child in node]


def matches(actual, expected):
    return len(actual) == len(expected) and all(
        role == want_role and (want_name is None or name == want_name)
        for (role, name), (want_role, want_name) in zip(actual, expected))


def frames_below(node):
    found = []
    for child in node:
        if child.getRole() == pyatspi.ROLE_FRAME:
            found.append(child.name)
        found += frames_below(child)
    return found


window = wait_for(20, "the window on the accessibility bus", window_of_program)
minsort = wait_for(10, "the first run", lambda: next(
    (c for c in window if c.getRoleName() == "chart" and c.description.startswith("Minsort: 0 ")), None))

check(matches(shape(window), CONTROLS), f"window's children: {shape(window)}")
panels = [child for child in window if child.getRole() == pyatspi.ROLE_PANEL]
if check(len(panels) == 2, "two groups of controls"):
    check(matches(shape(panels[0]), PANEL1), f"first group: {shape(panels[0])}")
    check(matches(shape(panels[1]), PANEL2), f"second group: {shape(panels[1])}")
check(not frames_below(window), f"frames inside the window: {frames_below(window)}")
check(minsort.description == "Minsort: 0 Vergleichsschritte, sortiert noch", f"Minsort: {minsort.description!r}")

combo = panels[0][1]
lists = [child for child in combo if child.getRole() == pyatspi.ROLE_LIST]
if check(len(lists) == 1, "the combo box's list"):
    check([item.name for item in lists[0]] == ITEMS, f"items: {[item.name for item in lists[0]]}")
check(combo.queryAction().nActions > 0, "the combo box has no action")

# What a screen reader hears after "Einzelschritt": the notification, shown with the new progress.
heard = []


def on_event(event):
    if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1:
        heard.append((event.type, event.source.name))
    elif event.source.getRole() == pyatspi.ROLE_CHART:
        heard.append((event.type, event.source.description))


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                       "object:property-change:accessible-description")
step = panels[0][2].queryAction()
press = [step.getName(i) for i in range(step.nActions)].index("Press")
step.doAction(press)
progress = "Minsort: 1 Vergleichsschritt, sortiert noch"
wait_for(10, f"the notification {progress!r}",
         lambda: ("object:state-changed:showing", progress) in heard)
check(("object:property-change:accessible-description", progress) in heard,
      f"the Minsort panel's description after the step; heard {heard}")
check(minsort.description == progress, f"Minsort after the step: {minsort.description!r}")

for fault in faults:
    print("FAIL:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
