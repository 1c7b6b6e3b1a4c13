#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Runs Orca over a real AT-SPI bus with the real program under a window manager, tabs through the
# window, presses "Einzelschritt" and checks what Orca says in German, as speech-dispatcher hands it
# to espeak-ng (see orca_session.sh).
# Usage: orca_speaks.sh PROGRAM [TRANSCRIPT]   (TRANSCRIPT: where to keep the spoken lines; a failure
# keeps Orca's whole debug log beside it as orca_debug.log, the speech module's as speech.log.
# TAVOLINE_ORCA_LOG=FILE keeps them in FILE and FILE.speech whatever the outcome.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/orca_session.sh"
in_atspi_session "$@"
start_orca_test "${2:-}"
start_heard_program "$1"

value='[0-9]+'
# Qt selects a field's whole text by itself as the focus comes by Tab and as a step changes the size,
# and takes it away with the next item or key. Neither is news: no_selection_news fails on anything
# Orca said of a selection since the key (the message comes before the focus or the new text).
selection_news='(nicht )?ausgewählt|Text ist nicht mehr ausgewählt\.|Auswahl gelöscht\.'
no_selection_news() {
    ! like "$selection_news" || fail "Orca spoke of the field's selection: $(printf '%s\n' "${utterances[@]}" | grep -E "^($selection_news)\$" | head -1)"
}
minsort_step="Benachrichtigung\\. An Stelle $value ist $value (nicht )?kleiner als $value(, neues Minimum)?\\."
bubblesort_step="Stelle $value, $value (nicht )?größer als $value(, Tausch)?\\."

key Tab "Start Schrägstrich Neu Druckknopf."
key Tab "Sortierverfahren Bearbeitbares Auswahlfeld." "Minsort."
no_selection_news
key Tab "Einzelschritt Druckknopf."
# Each step says what it compared: Minsort's scan starts at place 2 against the minimum at place 1.
hear space "Benachrichtigung\\. An Stelle 2 ist $value (nicht )?kleiner als $value(, neues Minimum)?\\. Durchgang ab Stelle 1\\."
hear space "$minsort_step"
key shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
no_selection_news
hear Down "Benachrichtigung\\. Bubblesort, 100 neue Werte\\."
no_selection_news
key Tab "Einzelschritt Druckknopf."
hear space "Benachrichtigung\\. $bubblesort_step"
key shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
no_selection_news
hear Down "Benachrichtigung\\. Quicksort, 100 neue Werte\\."
no_selection_news
key Tab "Einzelschritt Druckknopf."
hear space "Benachrichtigung\\. Bereich 1 bis 100, Pivot $value\\. .*"
key shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
no_selection_news
# The separator line is read by its name, arrowed onto and when the focus comes back to it.
hear Down "Benachrichtigung\\. Kein Sortierverfahren gewählt\\." "Trennlinie"
no_selection_news
key Tab "Einzelschritt Druckknopf."
key shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld." "Trennlinie."
no_selection_news
hear Down "Benachrichtigung\\. Vergleich von Minsort und Bubblesort, je 100 neue Werte\\."
no_selection_news
key Tab "Einzelschritt Druckknopf."
# One clause per algorithm, the upper panel first.
hear space "Benachrichtigung\\. Minsort\\. An Stelle 2 ist .* Bubblesort\\. $bubblesort_step"

# The fastest speed with 10 values, the size typed out of range: it is corrected at the start.
key Tab "automatisch Druckknopf."
key Tab "Millisekunden pro Schritt Schieber 300."
key Home "10"
key Tab "Feldgröße Kontrollkästchen nicht ausgewählt."
key space "ausgewählt"
key Tab "Feldgröße 100 Einstellknopf."
no_selection_news
# The step's value comes with its change, once: the caret's move to the end of the new text is no
# second reading.
hear Down "90"
no_selection_news
# Orca echoes no key here; the next key waits until the field has taken it.
key 5
key Tab "Schrittanzeige Kontrollkästchen nicht ausgewählt."
key Tab "Start Schrägstrich Neu Druckknopf."
hear space "Benachrichtigung\\. 5 ist zu klein, Feldgröße 10\\. Vergleich von Minsort und Bubblesort, je 10 neue Werte\\."

# 10-ms stepping to the end: the finish comes within the quiet time after the key and is spoken
# right after it, with the stop. No utterance is lost to a flood of events.
key Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
no_selection_news
key Tab "Einzelschritt Druckknopf."
key Tab "automatisch Druckknopf."
hear space "Benachrichtigung\\. Automatisch an, alle 10 Millisekunden ein Schritt\\." \
    "Benachrichtigung\\. Minsort fertig nach 45 Vergleichsschritten\\. Bubblesort fertig nach 54 Vergleichsschritten\\. Automatisch aus\\."
# Bubblesort's timer ticks on after its end: its finish is spoken once, then nothing per tick.
key shift+Tab "Einzelschritt Druckknopf."
key shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
no_selection_news
hear Up "Benachrichtigung\\. Kein Sortierverfahren gewählt\\."
no_selection_news
hear Up "Benachrichtigung\\. Quicksort, 10 neue Werte\\."
no_selection_news
hear Up "Benachrichtigung\\. Bubblesort, 10 neue Werte\\."
no_selection_news
key Tab "Einzelschritt Druckknopf."
key Tab "automatisch Druckknopf."
hear space "Benachrichtigung\\. Automatisch an, alle 10 Millisekunden ein Schritt\\." "Benachrichtigung\\. Bubblesort fertig nach 54 Vergleichsschritten\\."
set_mark
quiet 3 "Benachrichtigung\\..*"
hear space "Benachrichtigung\\. Automatisch aus\\."

# Flat review over the bars of the shown chart, from "automatisch": the bars are one line just
# above that of the controls, read left to right; "read title" reads the window's title. Under load
# Qt may give up waiting for Orca's answer to a key and handle the key as well. On this button
# these keys do nothing; an arrow key would move the focus, and in a text field the caret, either
# of which ends flat review, so the walk from bar to bar (KP_Right, KP_Left) is left out here.
hear KP_Subtract "Die Übersicht betreten\\." "automatisch"
hear KP_Home "Stelle 1 mit $value, .* Stelle 2 mit $value, .* Stelle 10 mit $value, .*"
hear KP_Begin "Stelle 1 mit $value, .*"
hear Insert+KP_Enter "Tavoline visualisiert im Vergleich"
no_flood
read_heard
! spoken | grep -E "dash characters|Bindestrich Bindestrich" || fail "Orca read the separator line's dashes"
# A message that came after the check of its key; the check box's own "ausgewählt" is no such news.
! spoken | grep -E -x "nicht ausgewählt|Text ist nicht mehr ausgewählt\.|Auswahl gelöscht\." \
    || fail "Orca spoke of a field's selection"
(($(spoken | grep -c -x 90) == 1)) || fail "Orca read the size field's step to 90 other than once"
