#!/usr/bin/env bash
# The program started without any display fails with one line that says how to start it.
set -u
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
[[ $status -eq 1 ]] || { echo "exit status $status, expected 1"; exit 1; }
[[ $(wc -l <<<"$output") -eq 1 && "$output" == *"no display found"*"xvfb-run -a tavoline" ]] \
    || { echo "unexpected output: $output"; exit 1; }
