#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Refreshes docs/screenshot.png, the README's picture of the running program: starts the real program
# in an X server of its own and captures its window once the first run has drawn its bars.
# Usage: tools/screenshot.sh [PROGRAM]   (PROGRAM defaults to build/default/tavoline)
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
program=$(realpath "${1:-$root/build/default/tavoline}")
output="$root/docs/screenshot.png"
[[ -x "$program" ]] || { echo "no program at $program; build it first: cmake --preset default && cmake --build --preset default" >&2; exit 1; }
source "$root/tests/lib/xvfb_session.sh"
in_xvfb

artefacts=$(mktemp -d)
start_program "$program"
poll 10 "the first run's bars" first_run_drawn
mkdir -p "$(dirname "$output")"
# Without dates in the file, a picture that has not changed gives the same bytes again.
import -window "$window" -strip -define png:exclude-chunks=date,time "$output"
rm -rf "$artefacts"
echo "wrote $output ($(identify -format %wx%h "$output"))"
