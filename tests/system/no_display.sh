#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Started where no display server answers, the program fails with one line that says how to start
# it: with no display named at all, and with a DISPLAY that leads nowhere. A platform named as Qt
# reads it, `-platform offscreen`, needs no display: the program runs until SIGTERM ends it.
set -u
program="$1"
source "$(dirname "$0")/../lib/script_support.sh"
ends_on_sigterm() { python3 "$(dirname "$0")/../lib/ends_on_sigterm.py" "$@" || exit 1; }
check() {
    local output status=0
    output=$("$@" 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "$*: exit status $status, expected 1: $output"
    [[ $(wc -l <<<"$output") -eq 1 && "$output" == *"no display found"*"xvfb-run -a tavoline" ]] \
        || fail "$*: unexpected output: $output"
}
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
check "${no_display[@]}" "$program"
# Qt takes no -platform=NAME, and a platform argument without a name is none.
check "${no_display[@]}" "$program" -platform=offscreen
check "${no_display[@]}" "$program" -platform
ends_on_sigterm "-platform offscreen" "${no_display[@]}" "$program" -platform offscreen
ends_on_sigterm "--platform offscreen" "${no_display[@]}" "$program" --platform offscreen
# A display that no X server listens on, by socket file or abstract socket, and a Wayland name that
# leads nowhere. Servers that choose their own number start at 0 (Xvfb -displayfd) or 99
# (xvfb-run -a); other tests run such servers beside this one.
free=1000
while [[ -e /tmp/.X11-unix/X$free ]] || grep -q "@/tmp/.X11-unix/X$free\$" /proc/net/unix; do
    free=$((free + 1))
done
check env -u QT_QPA_PLATFORM DISPLAY=:$free WAYLAND_DISPLAY=no-such-wayland-display XDG_RUNTIME_DIR=/tmp "$program"
echo "no display: one line and exit status 1, with and without a DISPLAY that leads nowhere;"
echo "-platform offscreen and --platform offscreen run and end with status 0 on SIGTERM"
