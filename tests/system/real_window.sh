#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Starts the real program in an X server of its own, finds its window by its exact title and drives
# it with the pointer and the keyboard as a person would, checking what the screenshots show.
# Usage: real_window.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
program="$1"
artefacts="$2"
mkdir -p "$artefacts"
source "$(dirname "$0")/../lib/xvfb_session.sh"
in_xvfb

start_program "$program"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[[ "$size" == "731x581" ]] || fail "client size is $size, not 731x581"

# Waits for a screenshot NAME in which COMMAND... holds.
shot_where() {
    local name="$1"
    shift
    shoot "$name"
    "$@"
}
is() { [[ "$(pixel "$1" "$2" "$3")" == "$4" ]]; }
# In window coordinates: Button1, Button2, ComboBox1's field, CheckBox2, SpinEdit1's field.
start_new=(106 449)
single_step=(290 449)
combo=(100 404)
size_box=(430 497)
size_field=(550 500)

# The first run starts 100 ms after the window: 100 black bars standing on the panel's foot at
# window x = 10 + 7 i, white between.
poll 10 "the first run's bars" shot_where window is window 17 369 000000
[[ "$(identify -format %wx%h "$artefacts/window.png")" == "731x581" ]] || fail "screenshot size"
for control in "176x34+18+432" "176x34+202+432" "360x25+18+392" "176x34+400+392" "112x30+10+488"; do
    (($(colours window "$control") > 2)) || fail "nothing drawn at $control"
done
(($(colours window "731x10+0+372") == 1)) || fail "the band above the controls is not plain"
[[ "$(bars window 369)" == 100 ]] || fail "the first run shows $(bars window 369) bars, not 100"

# "Einzelschritt": the first Minsort step draws bar 3 green.
click_at "${single_step[@]}"
poll 10 "bar 3 green after a step" shot_where step is step 31 369 00ff00
[[ "$(pixel step 24 369)" =~ ^(000000|ff0000)$ ]] || fail "bar 2 is neither black nor red"

# "Vergleich: Minsort und Bubblesort": two panels, 170 high, at y = 10 and y = 190.
click_at "${combo[@]}"
xdotool key --window "$window" Down Down Down Down
comparison_shown() { is comparison 17 179 000000 && is comparison 17 359 000000 && ! is comparison 17 369 000000; }
poll 10 "the two panels of a comparison" shot_where comparison comparison_shown
[[ "$(pixel comparison 17 185)" != "000000" && "$(pixel comparison 17 185)" != "ffffff" ]] \
    || fail "no gap between the panels"
# The four keys came faster than the fills: still every bar fits its 170-px panel, whose top rows
# stay white, and both panels show the same data.
fits() { (($(colours "$1" 710x2+10+10) == 1 && $(colours "$1" 710x2+10+190) == 1)); }
fits comparison || fail "a bar reaches the top of a comparison panel: filled for the wrong mode"

# A drumming finger: thousands of clicks on "Start / Neu" queued at once run one after the other.
xdotool mousemove --window "$window" "${start_new[@]}" click --repeat 3000 --delay 0 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended under 3000 queued clicks"
# An "Einzelschritt" queued behind them shows once they are all handled: bar 3 of the upper panel
# turns green.
click_at "${single_step[@]}"
burst_done() { is burst 31 179 00ff00 && is burst 17 359 000000 && fits burst; }
poll 90 "both panels whole after 3000 clicks and a step" shot_where burst burst_done

# Typed sizes are held to 10..100: "5" gives 10 bars, "500" gives 100, in both panels.
click_at "${size_box[@]}"
for typed in 5:10 500:100; do
    click_at "${size_field[@]}"
    xdotool key --window "$window" ctrl+a
    xdotool type --window "$window" --delay 30 "${typed%%:*}"
    click_at "${start_new[@]}"
    shows_bars() { [[ "$(bars "size$1" 179)" == "$1" && "$(bars "size$1" 359)" == "$1" ]]; }
    poll 10 "${typed#*:} bars after typing ${typed%%:*}" shot_where "size${typed#*:}" shows_bars "${typed#*:}"
done

# Typing "Bu" into the combo box is free text: no item is selected and no panel shows.
click_at "${combo[@]}"
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 30 "Bu"
no_panel() { (($(colours typed "711x361+10+10") == 1)); }
poll 10 "no panel after typing Bu" shot_where typed no_panel

# Typed faster than a run starts: "Quicksort" starts one while the keys after it wait, and they
# still arrive whole and in order, ending in the comparison's text.
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 3 "Quicksort"
xdotool key --window "$window" --delay 3 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --window "$window" --delay 3 "Vergleich: Minsort und Bubblesort"
poll 10 "the comparison after typing its text fast" shot_where typed_fast comparison_shown
fits typed_fast || fail "a bar reaches the top of a comparison panel after fast typing"
echo "real window: title, 731x581 client area, controls, first run, a step, a comparison, typed sizes, free text and fast typing as expected"
