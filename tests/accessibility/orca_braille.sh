#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Runs Orca with its braille output on (see orca_session.sh), through a brltty of the test's own
# whose display is a virtual one of 400 cells: each notification that Orca speaks, the steps of
# "Einzelschritt" and F2's answer among them, must be shown on the display whole, as the program
# wrote it, and go into Orca's notification history, whose commands Orca 43 leaves without keys:
# here Orca+Ctrl+N presents the last notification, Orca+Shift+N the one before.
# Usage: orca_braille.sh PROGRAM [TRANSCRIPT]   (TRANSCRIPT: where to keep the spoken lines; the lines
# the display showed are kept beside it as braille.txt.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/orca_session.sh"
in_atspi_session "$@"

# start_braille_display: brltty with its virtual driver, the display being virtual_braille.py,
# which writes each line shown to $shown. Its BrlAPI server listens on a socket numbered after this
# test's process, /var/lib/BrlAPI/$$, where brltty keeps its sockets: not the user's brltty (0),
# whose display Orca would otherwise take over. No screen, no speech of brltty's own.
start_braille_display() {
    need brltty brltty
    local dir=$atspi_dir/braille
    mkdir -p "$dir"
    shown=$dir/shown
    : >"$shown"
    brlapi_socket=/var/lib/BrlAPI/$$
    # brltty leaves it behind.
    atspi_leftovers+=("$brlapi_socket")
    start_watched brltty brltty -n -e -b vr -d "server:$dir/display" -x no -s no -A "host=:$$,auth=none" \
        -f /dev/null -F "$dir/preferences" -W "$dir" -U "$dir" -P "$dir/pid" >"$dir/brltty.log" 2>&1 </dev/null
    on_failure brltty_report
    poll 20 "brltty's virtual display" test -S "$dir/display"
    start_watched "the virtual braille display" /usr/bin/python3 "$here/../lib/virtual_braille.py" "$dir/display" 400 "$shown"
    # Once the display has its size, brltty shows its own name on it.
    poll 20 "brltty's first line on the display" grep -q '^BRLTTY ' "$shown"
    poll 20 "brltty's BrlAPI socket" test -S "$brlapi_socket"
    braille_host=:$$
}
brltty_report() { echo "brltty said: $(cat "$atspi_dir/braille/brltty.log")"; }

# The notifications' texts as Orca sent them to the speech server, before its symbol rules: each
# SPEECH OUTPUT line of its log that comes right after the role word's.
sent_notifications() {
    tr -d '\r' <"$log" | sed -n "s/^.* - SPEECH OUTPUT: '\\(.*\\)'\\(\\[\\?{.*}\\]\\?\\)\\?\$/\\1/p" |
        awk -v role="$notified" 'after { print } { after = ($0 == role) }'
}
# shown_whole: every notification sent so far has been shown on the display, whole, in the order sent.
shown_whole() {
    local text line=0
    while IFS= read -r text; do
        line=$(tail -n +$((line + 1)) "$shown" | grep -nFx -m 1 -- "$text" | cut -d: -f1) || return 1
        [[ -n $line ]] || return 1
    done < <(sent_notifications)
}
saved() { grep -c "^saveMessage (queue length: " "$log" || true; }

end_braille_test() {
    local status=$?
    [[ -z "${2:-}" ]] || cp "$shown" "$(dirname "$2")/braille.txt" 2>/dev/null || true
    end_orca_test "$status"
}
# history_keys: the one change to Orca's default settings, keys for two commands of its history.
history_keys() {
    local orca=256 ctrl=4 shift=1 every=365
    mkdir -p "$HOME/.local/share/orca"
    cat >"$HOME/.local/share/orca/user-settings.conf" <<EOF
{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "keybindings": {
    "repeatLastNotificationMessageHandler": [["n", "$every", "$((orca | ctrl))", "1"]],
    "repeatPreviousNotificationMessageHandler": [["n", "$every", "$((orca | shift))", "1"]]}}}}
EOF
}

start_braille_display
history_keys
start_orca_test "${2:-}"
trap 'end_braille_test "$@"' EXIT
start_heard_program "$1"

value='[0-9]+'
key Tab "Start Schrägstrich Neu Druckknopf."
key Tab "Sortierverfahren Bearbeitbares Auswahlfeld." "Minsort."
key Tab "Einzelschritt Druckknopf."
hear space "Benachrichtigung\\. An Stelle 2 ist .* Durchgang ab Stelle 1\\."
hear space "Benachrichtigung\\. An Stelle $value ist .*"
# Quicksort's steps are the longest.
key shift+Tab "Sortierverfahren Bearbeitbares Auswahlfeld."
hear Down "Benachrichtigung\\. Bubblesort, 100 neue Werte\\."
hear Down "Benachrichtigung\\. Quicksort, 100 neue Werte\\."
key Tab "Einzelschritt Druckknopf."
hear space "Benachrichtigung\\. Bereich 1 bis 100, .*"
hear space "Benachrichtigung\\. .*"
hear F2 "Benachrichtigung\\. Quicksort, 100 Werte, .*"
poll 20 "each notification shown on the braille display, whole" shown_whole
count=$(sent_notifications | wc -l)
((count >= 7)) || fail "Orca sent only $count notifications"
# Orca keeps in its history what it flashed on the display, the one string.
history_holds() { (($(saved) >= count)); }
poll 20 "Orca keeping the $count notifications in its history" history_holds
# And it gives them back: the last one, F2's answer, then the one before. Orca presents them as its
# own messages, whose punctuation speech-dispatcher does not read out: they come as they were sent.
mapfile -t told < <(sent_notifications | tail -2)
key Insert+ctrl+n "${told[1]}"
key Insert+shift+n "${told[0]}"
