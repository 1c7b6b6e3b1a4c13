#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Started where no display server answers, the program fails with one line that says how to start
# it: with no display named at all, and with a DISPLAY that leads nowhere. A platform named as Qt
# reads it, `-platform offscreen`, needs no display: the program runs until SIGTERM ends it.
set -u
program="$1"
source "$(dirname "$0")/sigterm_end.sh"
check() {
    local output status=0
    output=$("$@" 2>&1) || status=$?
    [[ $status -eq 1 ]] || { echo "FAIL ($*): exit status $status, expected 1: $output"; exit 1; }
    [[ $(wc -l <<<"$output") -eq 1 && "$output" == *"no display found"*"xvfb-run -a tavoline" ]] \
        || { echo "FAIL ($*): unexpected output: $output"; exit 1; }
}
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
check "${no_display[@]}" "$program"
# Qt takes no -platform=NAME, and a platform argument without a name is none.
check "${no_display[@]}" "$program" -platform=offscreen
check "${no_display[@]}" "$program" -platform
ends_on_sigterm "-platform offscreen" "${no_display[@]}" "$program" -platform offscreen
ends_on_sigterm "--platform offscreen" "${no_display[@]}" "$program" --platform offscreen
# No X server listens on display 99 here (the socket is checked first), nor at a Wayland name.
[[ -e /tmp/.X11-unix/X99 ]] && { echo "FAIL: an X server runs on :99; the check needs a free display"; exit 1; }
check env -u QT_QPA_PLATFORM DISPLAY=:99 WAYLAND_DISPLAY=no-such-wayland-display XDG_RUNTIME_DIR=/tmp "$program"
echo "no display: one line and exit status 1, with and without a DISPLAY that leads nowhere;"
echo "-platform offscreen and --platform offscreen run and end with status 0 on SIGTERM"
