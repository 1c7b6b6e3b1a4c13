# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Reads the running program's window over AT-SPI, its bars included, and presses "Einzelschritt" and
"automatisch" through their accessible actions. Usage: atspi_window.py PID. Exits non-zero with a
line per fault."""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_program import window_of_program

PID = int(sys.argv[1])

# The window's children over the bus, in order: role and name; None where the test below says more.
# Each utterance has a notification of its own, eight in turn.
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
] + [("notification", None)] * 8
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


window = wait_for(20, "the window on the accessibility bus", lambda: window_of_program(PID))
minsort = wait_for(10, "the first run", lambda: next(
    (c for c in window if c.getRoleName() == "chart" and c.name == "Minsort" and c.childCount == 101), None))

check(matches(shape(window), CONTROLS), f"window's children: {shape(window)}")
panels = [child for child in window if child.getRole() == pyatspi.ROLE_PANEL]
if check(len(panels) == 2, "two groups of controls"):
    check(matches(shape(panels[0]), PANEL1), f"first group: {shape(panels[0])}")
    check(matches(shape(panels[1]), PANEL2), f"second group: {shape(panels[1])}")
check(window.getRole() == pyatspi.ROLE_FRAME, f"the window is a {window.getRoleName()}, not a frame")
check(not frames_below(window), f"frames inside the window: {frames_below(window)}")
check(minsort.description != "", "Minsort's chart has no description")
# Its last child is a line along its top that names it, for flat review.
line = minsort[100]
check(line.getRole() == pyatspi.ROLE_LABEL and line.name == minsort.description,
      f"the chart's line: {line.getRoleName()} {line.name!r}, description {minsort.description!r}")
for chart in window:
    if chart.getRole() == pyatspi.ROLE_CHART and chart.name != "Minsort":
        check(chart.childCount == 0, f"the parked {chart.name} has {chart.childCount} bars")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


# The bars, left to right inside the chart, each named after its place.
chart_x, chart_y, chart_width, chart_height = extents(minsort)
bars = list(minsort)[:100]
check([bar.name.split(" mit ")[0] for bar in bars] == [f"Stelle {i}" for i in range(1, 101)],
      f"bar names: {[bar.name for bar in bars[:3]]}...")
lefts = [extents(bar)[0] for bar in bars]
check(lefts == sorted(lefts) and chart_x <= lefts[0] and lefts[-1] < chart_x + chart_width,
      f"bars' left edges {lefts[:3]}... in a chart at x {chart_x}, {chart_width} wide")

combo = panels[0][1]
lists = [child for child in combo if child.getRole() == pyatspi.ROLE_LIST]
if check(len(lists) == 1, "the combo box's list"):
    check([item.name for item in lists[0]] == ITEMS, f"items: {[item.name for item in lists[0]]}")
check(combo.queryAction().nActions > 0, "the combo box has no action")

# What a screen reader hears after "Einzelschritt": the notification, shown with what the step did,
# and nothing of the charts.
heard = []


def on_event(event):
    if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1:
        # Its text is a label inside it, which Orca shows in braille only where it differs from the
        # notification's name: that stays empty.
        labels = [child for child in event.source if child.getRole() == pyatspi.ROLE_LABEL]
        check(event.source.name == "" and len(labels) == 1,
              f"a notification named {event.source.name!r} with {len(labels)} labels")
        heard.append((event.type, labels[0].name if labels else event.source.name))
    elif event.source.getRole() == pyatspi.ROLE_CHART:
        heard.append((event.type, event.source.description))


def heard_matching(pattern):
    return [text for kind, text in heard if kind == "object:state-changed:showing" and re.fullmatch(pattern, text)]


def press(node):
    action = node.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                       "object:property-change:accessible-description")
press(panels[0][2])
step = r"An Stelle 2 ist \d+ (nicht )?kleiner als \d+(, neues Minimum)?\. Durchgang ab Stelle 1\."
wait_for(10, f"a notification like {step!r}", lambda: heard_matching(step))
check(not [kind for kind, _ in heard if "description" in kind], f"description changes: {heard}")

# "automatisch" is checked while the timer steps.
automatic = panels[1][2]
press(automatic)
wait_for(10, "the notification of automatic stepping", lambda: heard_matching("Automatisch an, .*"))
check(automatic.getState().contains(pyatspi.STATE_CHECKED), "automatisch is not checked while stepping")
press(automatic)
wait_for(10, "the notification of its stop", lambda: heard_matching(r"Automatisch aus\."))
check(not automatic.getState().contains(pyatspi.STATE_CHECKED), "automatisch is checked after the stop")

# The separator line, put into the combo box's field as a screen reader can put it, reads as its
# name, and the change is told with the name, never with the 39 dashes the field shows.
field = next((child for child in combo if child.getRole() == pyatspi.ROLE_TEXT), None)
if check(field is not None, "the combo box has no text field"):
    changes = []

    def on_text(event):
        if event.source.path == field.path and event.type.startswith("object:text-changed:"):
            changes.append((event.type.split(":")[2], event.any_data))

    pyatspi.Registry.registerEventListener(on_text, "object:text-changed")
    field.queryEditableText().setTextContents("-" * 39)
    wait_for(10, "the separator's name told as inserted", lambda: ("insert", "Trennlinie") in changes)
    wait_for(10, "the start without a sort", lambda: heard_matching(r"Kein Sortierverfahren gewählt\."))
    text = field.queryText()
    check(text.getText(0, -1) == "Trennlinie" and text.caretOffset == 10,
          f"the separator's field reads {text.getText(0, -1)!r}, caret at {text.caretOffset}")
    check(not [data for _, data in changes if "---" in str(data)], f"dashes told: {changes}")

for fault in faults:
    print("FAIL:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
