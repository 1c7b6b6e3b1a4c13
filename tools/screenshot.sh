#!/usr/bin/env bash
# Refreshes docs/screenshot.png, the README's picture of the running program: starts the real program
# in an X server of its own and captures its window once the first run has drawn its bars.
# Usage: tools/screenshot.sh [PROGRAM]   (PROGRAM defaults to build/default/tavoline)
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
program=$(realpath "${1:-$root/build/default/tavoline}")
output="$root/docs/screenshot.png"
[[ -x "$program" ]] || { echo "no program at $program; build it first: make build" >&2; exit 1; }

if [[ -z "${TAVOLINE_IN_XVFB:-}" ]]; then
    TAVOLINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program"
fi

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# All of the output is read first: `| head -1` could kill xdotool with SIGPIPE under pipefail.
windows=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') \
    || { echo "the program's window did not appear" >&2; exit 1; }
window=${windows%%$'\n'*}
# The first run starts 100 ms after the window appears; this leaves it ample time to draw.
sleep 1.5
mkdir -p "$(dirname "$output")"
# Without dates in the file, a picture that has not changed gives the same bytes again.
import -window "$window" -strip -define png:exclude-chunks=date,time "$output"
echo "wrote $output ($(identify -format %wx%h "$output"))"
