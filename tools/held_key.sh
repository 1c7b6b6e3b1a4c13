#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# How far behind a held key the program falls, with Orca listening or without a screen reader: the
# real program under Xvfb and a window manager, a control reached with Tab, its key held down for
# SECONDS with the X server's own auto-repeat, 30 a second (tests/lib/held_key_session.sh says how the
# lag is found). Prints one table row:
# - chart changes: how often the watcher saw the charts change from the press on (it looks every
#   10 ms or so, so two changes close together count once);
# - lag: from the last key sent until the charts show what it did;
# - keyEventError: the program's stderr lines that say Qt gave up waiting for the registry's answer
#   to a key, and when the last of them came, from the last key;
# - Orca during and after the hold: its utterances, and how many of them notifications; its last.
# With --events, what the program sent over the accessibility bus and was asked, per key press.
# Usage: tools/held_key.sh [--no-orca] [--events] [--keep DIR] PROGRAM combo|step|start SECONDS
#        tools/held_key.sh --header
# The watcher is the program's build folder's tests/window_changes, or TAVOLINE_WINDOW_CHANGES.
set -euo pipefail
header="control | s held | reader | chart changes | lag s | keyEventError | last error s | Orca during | Orca after | last utterance"
arguments=("$@")
reader=orca events='' keep=''
while [[ $# -gt 0 && $1 == --* ]]; do
    case $1 in
    --header) echo "$header" && exit 0 ;;
    --no-orca) reader=none ;;
    --events) events=1 ;;
    --keep) keep=$2 && shift ;;
    *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift
done
[[ $# -eq 3 ]] || { echo "usage: $0 [--no-orca] [--events] [--keep DIR] PROGRAM combo|step|start SECONDS" >&2 && exit 2; }
program=$1 control=$2 held=$3
case $control in
combo) tabs=2 ;;
step) tabs=3 ;;
start) tabs=1 ;;
*) echo "CONTROL is combo, step or start, not $control" >&2 && exit 2 ;;
esac
watcher=${TAVOLINE_WINDOW_CHANGES:-$(dirname "$program")/tests/window_changes}
[[ -x $watcher ]] || { echo "no $watcher: build the tests first" >&2 && exit 2; }

tests=$(cd "$(dirname "$0")/../tests" && pwd)
source "$tests/lib/xvfb_session.sh"
source "$tests/lib/atspi_session.sh"
source "$tests/lib/orca_session.sh"
source "$tests/lib/held_key_session.sh"
in_atspi_session "${arguments[@]}"
# Orca goes before the session it talks to; what was measured is kept if asked for.
end_held_key() {
    local status=$?
    [[ -z "$keep" ]] || { mkdir -p "$keep" && cp "$atspi_dir"/*.log "$keep"/ 2>/dev/null; [[ -z "$speech_log" ]] || cp "$speech_log" "$keep/speech.log"; } || true
    end_orca || status=1
    end_atspi_session
    exit "$status"
}
trap end_held_key EXIT

start_held_key_session "$reader" "$program" "$watcher" "$events"
focus=("Start Schrägstrich Neu Druckknopf." "Sortierverfahren Bearbeitbares Auswahlfeld." "Einzelschritt Druckknopf.")
for ((i = 0; i < tabs; i++)); do
    press Tab "${focus[i]}"
done
hold "$control" "$held"
# Then what Orca still says, until its log and the speech module's have been still for 5 s.
orca_quiet() { (($(date +%s) - $(stat -c %Y "$log" "$speech_log" | sort -n | tail -1) >= 5)); }
[[ $reader != orca ]] || poll 300 "Orca quiet for 5 s" orca_quiet

errors=$(grep -c keyEventError "$atspi_dir/program.log" || true)
last_error=$({ grep keyEventError "$atspi_dir/program.log" || true; } | tail -1 | cut -d' ' -f1)
charts=$(changes | awk -v from="$pressed" '$1 >= from' | wc -l)
during=- after=- last=-
if [[ $reader == orca ]]; then
    read_heard
    count() { spoken_between "$1" "$2" | wc -l; }
    notifications() { spoken_between "$1" "$2" "^[0-9.]+ Benachrichtigung\\. " | wc -l; }
    during="$(count "$pressed" "$released") ($(notifications "$pressed" "$released") notif.)"
    after="$(count "$released" 1e11) ($(notifications "$released" 1e11) notif.)"
    last=$(spoken_at | tail -1 | cut -d' ' -f2-)
fi
since() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "") print "-"; else printf "%.2f", a - b }'; }
echo "$control | $held | $reader | $charts | $(lag) | $errors | $(since "$last_error" "$last_key") | $during | $after | ${last:--}"
printf '%s\n' "pressed $pressed" "released $released" "last_key $last_key" "handled $handled_at" >"$atspi_dir/times.log"
[[ -n "$events" ]] || exit 0

# What went over the accessibility bus from the press until the last key was handled: the key events
# the program passed to the registry (press or release, the first field of their record), the
# signals it sent (member and detail) and the calls it was asked to answer, with their counts per
# key press.
awk -v from="$pressed" -v to="$handled_at" '
    /^(signal|method call|method return|error) time=/ {
        header = 1
        match($0, /time=[0-9.]+/); at = substr($0, RSTART + 5, RLENGTH - 5) + 0
        match($0, /sender=[^ ]+/); sender = substr($0, RSTART + 7, RLENGTH - 7)
        match($0, /destination=[^ ]+/); to_whom = substr($0, RSTART + 12, RLENGTH - 12)
        member = ""; if (match($0, /member=[^ ]+/)) member = substr($0, RSTART + 7, RLENGTH - 7)
        kind = $1 == "method" ? $1 " " $2 : $1
        if (member == "Embed") program = sender
        inside = at >= from && at <= to + 0.5
        pending = ""
        if (!inside || program == "") next
        if (sender == program && member == "NotifyListenersSync") pending = "key"
        else if (sender == program && kind == "signal") pending = "signal"
        else if (to_whom == program && kind == "method call" && member == "Get") { pending = "get"; strings = 0 }
        else if (to_whom == program && kind == "method call") count["asked " member]++
        else if (to_whom == program && kind != "signal") count["got " kind]++
        next
    }
    pending == "get" && /string/ && ++strings == 2 { gsub(/"/, "", $2); count["asked Get " $2]++; pending = ""; next }
    pending == "key" && /uint32/ { count[($2 == 0 ? "key press" : "key release") " to the registry"]++; pending = ""; next }
    pending == "signal" && /string/ { gsub(/"/, "", $2); count["sent " member ":" $2]++; pending = ""; next }
    END {
        presses = count["key press to the registry"]
        for (what in count) printf "%6d %6.1f  %s\n", count[what], presses ? count[what] / presses : 0, what
    }' "$atspi_dir/bus.log" | sort -rn | sed '1i\ count per press  (from the press until the last key was handled)'
