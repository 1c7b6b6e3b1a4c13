# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced after orca_session.sh, inside its session, by what holds a key down in the real program
# and measures how far behind it the program falls, with Orca listening or without a screen reader.
# The X server repeats the held key itself, 30 a second after 500 ms, as a desktop's keyboard does.
# - The lag runs from the last key sent until the charts show what it did; window_changes watches
#   the chart area (the text field's cursor blinks). Qt's push buttons ignore a repeated Space: a
#   held "Einzelschritt" or "Start / Neu" acts once, when the key goes up. So the last key's
#   picture is the charts' last change after the release, once they have been still for a second. In the combo
#   box a held Down stops changing anything at the last item, so the hold starts on the dividing
#   line and ends with three Up, back onto it: its empty charts are the one picture that shows the
#   last key handled.
# - The program's stderr is kept with the time of each line: Qt says "keyEventError" for each key
#   that it gave up waiting for the accessibility registry's answer to (100 ms).

# start_held_key_session orca|none PROGRAM WATCHER [MONITOR]: the window manager, the key repeat,
# Orca if asked for, the program and the watcher of its charts; with MONITOR, dbus-monitor keeps
# what goes over the accessibility bus. Then the first run has been drawn, and Orca, if it
# listens, has read out the focused check box.
# shellcheck disable=SC2154 # atspi_dir, a11y_bus and window come from the sessions sourced before
start_held_key_session() {
    reader=$1
    # shellcheck disable=SC2034 # Orca writes it, orca_session.sh keeps it
    log=$atspi_dir/orca.log
    start_window_manager
    xset r on
    xset r rate 500 30
    xset q | grep -q "auto repeat delay:  500    repeat rate:  30" || fail "Xvfb took no key repeat rate: $(xset q)"
    if [[ $reader == orca ]]; then
        start_orca
    else
        # The bus is there, but no screen reader has switched Qt's bridge on.
        unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    fi
    if [[ -n "${4:-}" ]]; then
        start_watched "dbus-monitor" dbus-monitor --address "${a11y_bus// /}" >"$atspi_dir/bus.log" 2>&1
    fi
    "$2" 2> >(stamp >"$atspi_dir/program.log") &
    # shellcheck disable=SC2034 # poll watches it, and the session ends it at exit
    program_pid=$!
    find_window
    # The charts, above the controls' panels.
    start_watched "the charts' watcher" "$3" "$window" 0 0 731 380 >"$atspi_dir/changes.log" 2>"$atspi_dir/watcher.log"
    on_failure watcher_report
    [[ $reader != orca ]] || poll 30 "Orca reading the focused check box" said "Schrittanzeige Kontrollkästchen nicht ausgewählt."
    # The first run starts on its own, 100 ms after the window.
    poll 30 "the charts still after the first run" still 1
}

watcher_report() { echo "the charts' watcher said: $(cat "$atspi_dir/watcher.log")"; }
# Every line, with the time it came.
stamp() { while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done; }

changes() { cat "$atspi_dir/changes.log"; }
# still SECONDS: the charts have not changed for that long.
still() {
    local last
    last=$(changes | tail -1 | cut -d' ' -f1)
    [[ -n "$last" ]] && awk -v last="$last" -v now="$EPOCHREALTIME" -v s="$1" 'BEGIN { exit !(now - last >= s) }'
}

# press KEY [SPOKEN]: presses KEY, then waits until Orca, if it listens, has said SPOKEN and the
# charts have been still for a second.
press() {
    [[ $reader == orca ]] && set_mark
    xdotool key "$1" || fail "xdotool could not press $1"
    [[ $reader != orca || -z "${2:-}" ]] || poll 30 "after $1, Orca saying '$2'" said "$2"
    poll 30 "the charts still after $1" still 1
}

# hold combo|step|start SECONDS: holds the control's key, which has the focus, for that long, and
# waits until the program has done what the last key asks for. Sets pressed and released (just
# before the first and the last key is sent), last_key (once xdotool has sent the last key) and
# handled_at, times as in $EPOCHREALTIME, and spoken_before, the count of Orca's utterances until
# then. The last key's time is taken when xdotool has ended, not before it starts: its start, half
# a second under load, is not the program's delay. While it starts, the server repeats the held
# key, so its last repeat comes at most one repeat, 33 ms, before the release.
hold() {
    local key=space before end_picture
    if [[ $1 == combo ]]; then
        key=Down
        press Down "Benachrichtigung. Bubblesort, 100 neue Werte."
        press Down "Benachrichtigung. Quicksort, 100 neue Werte."
        press Down "Benachrichtigung. Kein Sortierverfahren gewählt."
    fi
    end_picture=$(changes | tail -1 | cut -d' ' -f2)
    before=$(changes | wc -l)
    spoken_before=0
    if [[ $reader == orca ]]; then
        read_heard
        spoken_before=${#heard[@]}
    fi
    # shellcheck disable=SC2034 # tools/held_key.sh reads it
    pressed=$EPOCHREALTIME
    xdotool keydown "$key" || fail "xdotool could not hold $key down"
    sleep "$2"
    # shellcheck disable=SC2034 # orca_held_key.sh and tools/held_key.sh read it
    released=$EPOCHREALTIME
    xdotool keyup "$key" || fail "xdotool could not let go of $key"
    [[ $1 != combo ]] || xdotool key --delay 33 Up Up Up || fail "xdotool could not press Up three times"
    last_key=$EPOCHREALTIME
    poll 300 "the program doing what the last key asks for" handled_by_now "$1"
}

# handled_by_now combo|step|start: sets handled_at, inside hold, once the last key's picture is
# there. The time is kept from the poll that saw it: asked again, the charts may have changed.
handled_by_now() {
    if [[ $1 == combo ]]; then
        handled_at=$(changes | tail -n +$((before + 1)) | awk -v end="$end_picture" '$2 == end { print $1; exit }')
        [[ -n "$handled_at" ]]
    else
        handled_at=$(changes | awk -v after="$released" '$1 > after { last = $1 } END { print last }')
        [[ -n "$handled_at" ]] && still 1
    fi
}

# lag: seconds from the last key until it was handled.
lag() { awk -v a="$handled_at" -v b="$last_key" 'BEGIN { printf "%.2f", a - b }'; }

# Each utterance since the hold began, with the time of day the module was handed it, here today's;
# a notification's role word and its text as one.
spoken_at() {
    local midnight i n=${#heard[@]}
    midnight=$(date -d 'today 00:00' +%s)
    for ((i = spoken_before; i < n; i++)); do
        if [[ ${heard[i]} == "$notified" ]] && ((i + 1 < n)); then
            echo "${heard_at[i]} $notified ${heard[i + 1]}"
            i=$((i + 1))
        else
            echo "${heard_at[i]} ${heard[i]}"
        fi
    done | awk -v midnight="$midnight" '{ split($1, t, ":"); $1 = sprintf("%.6f", midnight + t[1] * 3600 + t[2] * 60 + t[3]); print }'
}
# spoken_between FROM TO [PATTERN]: the utterances (that match PATTERN) Orca began in that time; in a
# pipeline, after read_heard.
spoken_between() {
    spoken_at | awk -v from="$1" -v to="$2" -v p="${3:-}" '$1 >= from && $1 < to && $0 ~ p' | cut -d' ' -f2-
}
