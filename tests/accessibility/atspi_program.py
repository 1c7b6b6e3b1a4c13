# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""What the scripts that read the running program over AT-SPI share: finding its window."""
import pyatspi

WINDOW_TITLE = "Tavoline visualisiert im Vergleich "


def window_of_program(pid):
    """The program's main window on the bus, or None while it is not there yet."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for window in app:
                if window.name == WINDOW_TITLE:
                    return window
    return None
