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

# All of the output is read first: `| head -1` could kill xdotool with SIGPIPE under pipefail.
windows=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') \
    || fail "no window with the exact title"
window=${windows%%$'\n'*}
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$size" == "731x581" ]] || fail "client size is $size, not 731x581"

shoot() { import -window "$window" "$artefacts/$1.png"; }
# Colours in a rectangle of a screenshot: SHOT WIDTHxHEIGHT+X+Y.
colours() { convert "$artefacts/$1.png" -crop "$2" +repage -format %k info:; }
# The colour of one pixel of a screenshot as rrggbb: SHOT X Y.
pixel() { convert "$artefacts/$1.png" -format "%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-6; }

sleep 1.5 # the first run starts 100 ms after the window
shoot window
[[ "$(identify -format %wx%h "$artefacts/window.png")" == "731x581" ]] || fail "screenshot size"

for control in "176x34+18+432" "176x34+202+432" "360x25+18+392" "176x34+400+392" "112x30+10+488"; do
    (( $(colours window "$control") > 2 )) || fail "nothing drawn at $control"
done
(( $(colours window "731x10+0+372") == 1 )) || fail "the band above the controls is not plain"

# The first run: 100 black bars standing on the panel's foot at window x = 10 + 7 i, white between.
for i in 1 2 3 50 100; do
    [[ "$(pixel window $((10 + 7 * i)) 369)" == "000000" ]] || fail "bar $i is not black"
done
[[ "$(pixel window $((10 + 7 * 1 + 3)) 369)" == "ffffff" ]] || fail "no gap after bar 1"

# "Einzelschritt": the first Minsort step draws bar 3 green.
xdotool mousemove --window "$window" 290 449 click 1
sleep 0.5
shoot step
[[ "$(pixel step 31 369)" == "00ff00" ]] || fail "bar 3 is not green after a step"
[[ "$(pixel step 24 369)" =~ ^(000000|ff0000)$ ]] || fail "bar 2 is neither black nor red"

# "Vergleich: Minsort und Bubblesort": two panels, 170 high, at y = 10 and y = 190.
xdotool mousemove --window "$window" 100 404 click 1
xdotool key --window "$window" Down Down Down Down
sleep 0.7
shoot comparison
[[ "$(pixel comparison 17 179)" == "000000" ]] || fail "no bar on the upper panel"
[[ "$(pixel comparison 17 359)" == "000000" ]] || fail "no bar on the lower panel"
[[ "$(pixel comparison 17 185)" != "000000" && "$(pixel comparison 17 185)" != "ffffff" ]] \
    || fail "no gap between the panels"
[[ "$(pixel comparison 17 369)" != "000000" ]] || fail "the single panel is still shown"
echo "real window: title, 731x581 client area, controls, first run, a step and a comparison as expected"
