#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Runs Orca with the real program (see orca_session.sh), chooses a MODE by keys, sets the slider to
# one end, presses "automatisch" at 100 values and waits until the sort has ended: Orca must say
# each finish of that mode exactly once, in a comparison both algorithms'. Bubblesort alone never
# stops the timer; once its finish is heard, "automatisch" stops it. Then prints how late a listener
# would have heard each finish (tools/speech_replay.py), a measurement that does not decide.
# Usage: orca_finishes.sh MODE PROGRAM [Home|End] [TRANSCRIPT]
#   MODE: 1 Minsort, 2 Bubblesort, 3 Quicksort, 5, 6, 7 the comparisons, as ComboBox1's items 0..6
#   Home: 10 ms per step (the default), End: 300 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/orca_session.sh"
in_atspi_session "$@"
mode=$1 program=$2 speed=${3:-Home}
case $mode in
1) sorts=(Minsort) ;;
2) sorts=(Bubblesort) ;;
3) sorts=(Quicksort) ;;
5) sorts=(Minsort Bubblesort) ;;
6) sorts=(Minsort Quicksort) ;;
7) sorts=(Bubblesort Quicksort) ;;
*) fail "mode $mode shows no sort: 1, 2, 3, 5, 6 or 7" ;;
esac
case $speed in
Home) interval=10 ;;
End) interval=300 ;;
*) fail "speed $speed: Home or End" ;;
esac
start_orca_test "${4:-}"
start_heard_program "$program"

key Tab "Start Schrägstrich Neu Druckknopf."
key Tab "Sortierverfahren Bearbeitbares Auswahlfeld." "Minsort."
# Each item but the first announces its new run; the separator chooses none.
if ((mode > 1)); then
    for ((item = 1; item < mode - 1; item++)); do
        hear Down "Benachrichtigung\\. .*"
    done
    if ((${#sorts[@]} > 1)); then
        hear Down "Benachrichtigung\\. Vergleich von ${sorts[0]} und ${sorts[1]}, je 100 neue Werte\\."
    else
        hear Down "Benachrichtigung\\. ${sorts[0]}, 100 neue Werte\\."
    fi
fi
key Tab "Einzelschritt Druckknopf."
key Tab "automatisch Druckknopf."
key Tab "Millisekunden pro Schritt Schieber 300."
# Until the slider first moves, the timer keeps its 1000 ms although the slider shows 300.
key Home "10"
[[ $speed == Home ]] || key End "300"
key shift+Tab "automatisch Druckknopf."
hear space "Benachrichtigung\\. Automatisch an, alle $interval Millisekunden ein Schritt\\."
started=$mark

# The end is read over AT-SPI, not from Orca: a lost finish must not look like a sort that is still
# running. 100 values take at most 5150 steps; under load a step may take three times as long. In a
# comparison a finished Minsort or Quicksort stops the timer whether its partner is done or not: the
# partner's finish is then still to come, and must not be said.
limit=$((5150 * interval * 3 / 1000 + 30))
ended="$atspi_dir/ended"
/usr/bin/python3 "$here/automatic_end.py" "$program_pid" "$limit" "${sorts[@]}" >"$ended" &
reader=$!
atspi_pids+=("$reader")
reader_done() { ! kill -0 "$reader" 2>/dev/null; }
poll $((limit + 30)) "the end of automatic stepping" reader_done
unset 'atspi_pids[-1]'
wait "$reader" || fail "automatic stepping did not end"
mapfile -t finished < <(grep . "$ended" || true)
((${#finished[@]} > 0)) || fail "automatic stepping ended with no sort finished"

# finishes SORT: how often Orca has said SORT's finish since automatic stepping began.
finishes() {
    spoken | tail -n +$((started + 1)) | { grep -oE -- "$1 fertig nach [0-9]+ Vergleichsschritten\\." || true; } | wc -l
}
all_said() {
    local sort
    read_heard
    for sort in "${finished[@]}"; do
        (($(finishes "$sort") > 0)) || return 1
    done
}
counts() {
    local sort
    for sort in "${sorts[@]}"; do
        echo -n "$sort: $(finishes "$sort") "
    done
}
said_counts() {
    read_heard
    echo "Orca said these finishes: $(counts)"
}
on_failure said_counts
# A finish may wait until what was said before it has been said.
poll 30 "Orca saying the finish of ${finished[*]} after the end" all_said
if [[ $mode == 2 ]]; then
    hear space "Benachrichtigung\\. Automatisch aus\\."
else
    # A second one would come at once, with the stop or the next tick.
    set_mark
    quiet 3 ".*($(IFS='|' && echo "${sorts[*]}")) fertig nach .*"
fi
read_heard
echo "How late a listener would hear it (the audio espeak-ng made through speech-dispatcher, Orca's queue):"
/usr/bin/python3 "$here/../../tools/speech_replay.py" "$log" --synth "$speech_log" | sed 's/^/    /'
for sort in "${sorts[@]}"; do
    expected=0
    [[ " ${finished[*]} " == *" $sort "* ]] && expected=1
    (($(finishes "$sort") == expected)) \
        || fail "Orca said $sort's finish $(finishes "$sort") times, not $expected (finished: ${finished[*]})"
done
no_flood
