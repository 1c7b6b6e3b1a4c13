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
# Each utterance is logged as SPEECH OUTPUT: 'TEXT', maybe followed by the voice: {...}.
spoken() {
    { tr -d '\r' <"$log"; } 2>/dev/null | sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\({.*}\)\?\$/\1/p"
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
poll 30 "Orca reading the new window" said "Tavoline visualisiert im Vergleich "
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
key Tab "Start / Neu push button."
key Tab "Sortierverfahren editable combo box." "Minsort."
key Tab "Einzelschritt push button."
key space "notification Minsort: 1 Vergleichsschritt, sortiert noch."
key space "notification Minsort: 2 Vergleichsschritte, sortiert noch."
key Tab "automatisch push button."
key Tab "Millisekunden pro Schritt slider 300."
key Left "299"

