#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Runs Orca over a real AT-SPI bus with the real program under a window manager, tabs through the
# window, presses "Einzelschritt" and checks what Orca says, from the SPEECH OUTPUT lines of its
# debug log. There is no sound card: without a speech server Orca still logs every utterance.
# Usage: orca_speaks.sh PROGRAM [TRANSCRIPT]   (TRANSCRIPT: where to keep the spoken lines;
# TAVOLINE_ORCA_LOG=FILE keeps Orca's whole debug log as well)
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/atspi_session.sh"
in_atspi_session "$@"
orca_home="$atspi_dir/home"
mkdir -p "$orca_home"
log="${TAVOLINE_ORCA_LOG:-$atspi_dir/orca.log}"
transcript="${2:-$atspi_dir/transcript}"
mkdir -p "$(dirname "$transcript")"

matchbox-window-manager -use_titlebar no &
atspi_pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 "the window manager" wm_running

# Orca's log is a file that Python buffers in blocks; written to a terminal, it is written line by
# line, so each utterance can be waited for. script(1) gives Orca that terminal.
HOME="$orca_home" GSETTINGS_BACKEND=memory LANG=C.UTF-8 LANGUAGE= \
    SPEECHD_ADDRESS="unix_socket:$atspi_dir/no-speech-server" \
    script -qfec "/usr/bin/python3 $(dirname "$0")/orca_alone.py --debug-file=/dev/stdout" "$log" >/dev/null 2>&1 </dev/null &
atspi_pids+=($!)
# Each utterance is logged as SPEECH OUTPUT: 'TEXT', maybe followed by the voice: {...}, or by a
# list of voices, [{...}], as flat review logs its lines.
spoken() {
    { tr -d '\r' <"$log"; } 2>/dev/null | sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\(\[\?{.*}\]\?\)\?\$/\1/p"
}
# said TEXT: Orca has said TEXT since the mark.
mark=0
said() { spoken | tail -n +$((mark + 1)) | grep -qxF -- "$1"; }
set_mark() { mark=$(spoken | wc -l); }
# What Orca said, kept whether the checks pass or not.
trap 'spoken >"$transcript"; end_atspi_session' EXIT
poll 60 "Orca's start" said "Screen reader on."

set_mark
start_program "$1"
# The window's title, then the control that has the focus.
poll 30 "Orca reading the new window" said "Tavoline visualisiert im Vergleich  frame."
poll 30 "Orca reading the focused check box" said "Schrittanzeige check box not checked."

# key KEY SPOKEN...: presses KEY in the window and waits until Orca has said each of the lines.
key() {
    set_mark
    xdotool key --window "$window" "$1"
    shift
    local line
    for line in "$@"; do
        poll 20 "after the key, Orca saying '$line'" said "$line"
    done
}
# like PATTERN: Orca has said a line matching the extended regular expression since the mark.
like() { spoken | tail -n +$((mark + 1)) | grep -qE -- "^($1)\$"; }
# hear KEY PATTERN...: presses KEY and waits for a line matching each PATTERN.
hear() {
    set_mark
    xdotool key --window "$window" "$1"
    shift
    local pattern
    for pattern in "$@"; do
        poll 20 "after the key, Orca saying something like '$pattern'" like "$pattern"
    done
}
# quiet SECONDS PATTERN: for that long after the mark, no line matches PATTERN.
quiet() {
    local until=$((SECONDS + $1))
    while ((SECONDS < until)); do
        if like "$2"; then fail "Orca said '$(spoken | tail -n +$((mark + 1)) | grep -E "^($2)\$" | head -1)'"; fi
        sleep 0.2
    done
}
value='[0-9]+'
minsort_step="notification Stelle $value: $value ist (nicht )?kleiner als das Minimum $value(, neues Minimum)?\\."
bubblesort_step="Stelle $value und $value: $value ist (nicht )?größer als $value, (getauscht|kein Tausch)\\."

key Tab "Start / Neu push button."
key Tab "Sortierverfahren editable combo box." "Minsort."
key Tab "Einzelschritt push button."
# Each step says what it compared: Minsort's scan starts at place 2 against the minimum at place 1.
hear space "notification Stelle 2: $value ist (nicht )?kleiner als das Minimum $value(, neues Minimum)?\\."
hear space "$minsort_step"
key shift+Tab "Sortierverfahren editable combo box."
hear Down "notification Bubblesort: 100 neue Werte\\."
key Tab "Einzelschritt push button."
hear space "notification $bubblesort_step"
key shift+Tab "Sortierverfahren editable combo box."
hear Down "notification Quicksort: 100 neue Werte\\."
key Tab "Einzelschritt push button."
hear space "notification Bereich 1 bis 100, Pivot $value von Stelle 50; .*"
key shift+Tab "Sortierverfahren editable combo box."
hear Down "notification Kein Sortierverfahren gewählt\\."
hear Down "notification Vergleich: Minsort und Bubblesort, je 100 neue Werte\\."
key Tab "Einzelschritt push button."
# One clause per algorithm, the upper panel first.
hear space "notification Minsort: Stelle 2: .* Bubblesort: $bubblesort_step"

# The fastest speed with 10 values, the size typed out of range: it is corrected at the start.
key Tab "automatisch push button."
key Tab "Millisekunden pro Schritt slider 300."
key Home "10"
key Tab "Feldgröße check box not checked."
key space "checked"
key Tab "Feldgröße 100 spin button."
# Orca echoes no key here; the next key waits until the field has taken it.
key 5
key Tab "Schrittanzeige check box not checked."
key Tab "Start / Neu push button."
hear space "notification 5 ist zu klein, Feldgröße 10\\. Vergleich: Minsort und Bubblesort, je 10 neue Werte\\."

# 10-ms stepping to the end: the finish comes within the quiet time after the key and is spoken
# right after it, with the stop. No utterance is lost to a flood of events.
key Tab "Sortierverfahren editable combo box."
key Tab "Einzelschritt push button."
key Tab "automatisch push button."
hear space "notification Automatisch an: alle 10 Millisekunden ein Schritt\\." \
    "notification Minsort fertig: 45 Vergleiche\\. Bubblesort fertig: 54 Vergleiche\\. Automatisch aus\\."
# Bubblesort's timer ticks on after its end: its finish is spoken once, then nothing per tick.
key shift+Tab "Einzelschritt push button."
key shift+Tab "Sortierverfahren editable combo box."
hear Up "notification Kein Sortierverfahren gewählt\\."
hear Up "notification Quicksort: 10 neue Werte\\."
hear Up "notification Bubblesort: 10 neue Werte\\."
key Tab "Einzelschritt push button."
key Tab "automatisch push button."
hear space "notification Automatisch an: alle 10 Millisekunden ein Schritt\\." "notification Bubblesort fertig: 54 Vergleiche\\."
set_mark
quiet 3 "notification .*"
hear space "notification Automatisch aus\\."

# Flat review over the bars of the shown chart, from "automatisch": the bars are one line just
# above that of the controls, read left to right; "read title" reads the window's title. Under load
# Qt may give up waiting for Orca's answer to a key and handle the key as well. On this button
# these keys do nothing; an arrow key would move the focus, and in a text field the caret, either
# of which ends flat review, so the walk from bar to bar (KP_Right, KP_Left) is left out here.
hear KP_Subtract "Entering flat review\\." "automatisch"
hear KP_Home "Stelle 1: $value, .* Stelle 2: $value, .* Stelle 10: $value, .*"
hear KP_Begin "Stelle 1: $value, .*"
hear Insert+KP_Enter "Tavoline visualisiert im Vergleich "
! grep -E "due to flood|DELUGE" "$log" || fail "Orca's event queue overflowed"
