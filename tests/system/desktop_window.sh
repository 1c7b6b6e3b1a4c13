#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the real program in an X server of its own and checks that a desktop can tie its window to
# the desktop entry: the window's class is the entry's StartupWMClass, its instance the program the
# entry starts, and it carries the 74 x 76 application icon. Usage: desktop_window.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program="$1"
desktop="$2"
source "$(dirname "$0")/../lib/xvfb_session.sh"
in_xvfb

start_program "$program"

wm_class=$(xprop -id "$window" WM_CLASS) || fail "xprop could not read WM_CLASS"
expected="WM_CLASS(STRING) = \"$(entry "$desktop" Exec)\", \"$(entry "$desktop" StartupWMClass)\""
[[ "$wm_class" == "$expected" ]] || fail "$wm_class, expected $expected"

# The whole dump is read before its first line is taken: a reader that stops early would kill
# xprop with SIGPIPE, which pipefail turns into a failure of its own.
icon=$(xprop -id "$window" _NET_WM_ICON) || fail "xprop could not read _NET_WM_ICON"
icon=${icon%%$'\n'*}
[[ "$icon" == *"Icon (74 x 76):"* ]] || fail "the window's icon is not the 74 x 76 application icon: $icon"
echo "desktop window: WM_CLASS matches $(basename "$desktop") and the window carries the application icon"
