#!/usr/bin/env bash
# Starts the real program in an X server of its own, finds its window by its exact title and
# checks its client size and what a screenshot shows. Usage: real_window.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
program="$1"
artefacts="$2"
mkdir -p "$artefacts"

if [[ -z "${TAVOLINE_IN_XVFB:-}" ]]; then
    TAVOLINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $' | head -1) \
    || fail "no window with the exact title"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$size" == "731x581" ]] || fail "client size is $size, not 731x581"

# Colours in a rectangle of the screenshot: WIDTHxHEIGHT+X+Y.
colours() { convert "$artefacts/window.png" -crop "$1" +repage -format %k info:; }

sleep 1
import -window "$window" "$artefacts/window.png"
[[ "$(identify -format %wx%h "$artefacts/window.png")" == "731x581" ]] || fail "screenshot size"

for control in "176x34+18+432" "176x34+202+432" "360x25+18+392" "176x34+400+392" "112x30+10+488"; do
    (( $(colours "$control") > 2 )) || fail "nothing drawn at $control"
done
(( $(colours "731x10+0+372") == 1 )) || fail "the band above the controls is not plain"
echo "real window: title, 731x581 client area and controls below y = 384 as expected"
