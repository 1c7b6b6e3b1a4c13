#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# With Orca listening, a key held down on "Start / Neu", "Einzelschritt" and the combo box, each for
# 3 s at the X server's own repeat of 30 a second, must leave the program at most 1 s behind the
# last key, and Orca must then say where the user ended up. How the lag is found:
# held_key_session.sh.
# Usage: orca_held_key.sh PROGRAM WINDOW_CHANGES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/xvfb_session.sh"
source "$here/../lib/atspi_session.sh"
source "$here/../lib/orca_session.sh"
source "$here/../lib/held_key_session.sh"
in_atspi_session "$@"
end_held_key_test() {
    local status=$?
    ((status == 0)) || { keep_orca_log "" && keep_speech_log ""; }
    end_orca || status=1
    end_atspi_session
    exit "$status"
}
trap end_held_key_test EXIT

start_held_key_session orca "$1" "$2"
# checked CONTROL PATTERN: the last key was handled within 1 s, and after the hold Orca said a
# notification, the last of them matching PATTERN.
checked() {
    echo "$1: $(lag) s after the last key"
    awk -v lag="$(lag)" 'BEGIN { exit !(lag <= 1) }' || fail "$1: the program handled the last key $(lag) s after it"
    # A burst of keys is told once it has ended: the last notification since the hold began is the
    # answer to it. (The speech module's times are no help here: now and then a second early.)
    after_hold() { read_heard && spoken_at | grep -E "^[0-9.]+ Benachrichtigung\\. " | tail -1 | grep -qE -- "^[0-9.]+ Benachrichtigung\\. ($2)\$"; }
    poll 30 "$1: Orca saying, after the hold, something like '$2'" after_hold "$1" "$2"
}
value='[0-9]+'
press Tab "Start Schrägstrich Neu Druckknopf."
hold start 3
checked "Start / Neu" "Minsort, 100 neue Werte\\."
press Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
press Tab "Einzelschritt Druckknopf."
hold step 3
# A held Space steps once, when it goes up: the hold ends in the first pass.
comparison="An Stelle $value ist $value (nicht )?kleiner als $value(, neues Minimum)?\\.( Durchgang ab Stelle $value\\.)?"
exchange="(Tausch von $value an Stelle $value und $value an Stelle $value|Kein Tausch, $value steht schon an Stelle $value)\\. Stelle $value fertig\\."
checked Einzelschritt "($value Schritte\\. )?($comparison|$exchange)"
press shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
hold combo 3
checked "the combo box" "Kein Sortierverfahren gewählt\\."
