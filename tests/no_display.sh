#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Started where no display server answers, the program fails with one line that says how to start
# it: with no display named at all, and with a DISPLAY that leads nowhere.
set -u
program="$1"
check() {
    local output status=0
    output=$("$@" "$program" 2>&1) || status=$?
    [[ $status -eq 1 ]] || { echo "FAIL ($*): exit status $status, expected 1: $output"; exit 1; }
    [[ $(wc -l <<<"$output") -eq 1 && "$output" == *"no display found"*"xvfb-run -a tavoline" ]] \
        || { echo "FAIL ($*): unexpected output: $output"; exit 1; }
}
check env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
# No X server listens on display 99 here (the socket is checked first), nor at a Wayland name.
[[ -e /tmp/.X11-unix/X99 ]] && { echo "FAIL: an X server runs on :99; the check needs a free display"; exit 1; }
check env -u QT_QPA_PLATFORM DISPLAY=:99 WAYLAND_DISPLAY=no-such-wayland-display XDG_RUNTIME_DIR=/tmp
echo "no display: one line and exit status 1, with and without a DISPLAY that leads nowhere"
