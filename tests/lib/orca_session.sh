# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that run Orca over a real AT-SPI bus with the real program under a window
# manager and check what it says. Orca speaks German, at its default settings, through a
# speech-dispatcher of the session's own with its espeak-ng module, whose audio the server plays
# through libao's null driver: there is no sound card. What is checked is the text the server hands
# to espeak-ng, after its own punctuation and symbol rules, as the module's log gives it, and the
# audio it became. Each script calls in_atspi_session "$@", then start_orca_test TRANSCRIPT, then
# start_heard_program PROGRAM, and drives the window with key and hear. TRANSCRIPT: where to keep
# the spoken lines, or empty; a failure keeps Orca's whole debug log beside it as orca_debug.log,
# the module's as speech.log and the server's as speech.log.server. TAVOLINE_ORCA_LOG=FILE keeps
# Orca's log in FILE whatever the outcome, the module's in FILE.speech and the server's in
# FILE.speech.server.
orca_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$orca_here/xvfb_session.sh"
source "$orca_here/atspi_session.sh"

# The espeak-ng module logs each text it is handed as
#   Tue Jan  5 00:19:44 2027 [41831]: Espeak-ng: Requested data: |<speak>TEXT</speak>| 0 113
# (the microseconds in brackets), TEXT in Orca's SSML, maybe over several lines, and then each piece
# of audio it made as "pushing N samples". heard holds each TEXT so far without its markup, heard_at
# when it came (HH:MM:SS.micro) and heard_samples the audio it became. The log is read on from where
# the last look stopped, through one descriptor: reading it whole at every poll took a test several
# processes 20 times a second. A subshell shares that descriptor's position, so it only looks at
# what the script has read.
synth_begins='^ ?[A-Z][a-z]+ [A-Z][a-z]+ +[0-9]+ ([0-9:]+) [0-9]+ \[([0-9]+)\]: Espeak-ng: Requested data: \|(.*)$'
synth_ends='^(.*)\| -?[0-9]+ -?[0-9]+$'
synth_audio='^.*\]: Espeak-ng: pushing ([0-9]+) samples$'
heard=()
heard_at=()
heard_samples=()
heard_fd=
heard_rest=
heard_open=
heard_text=
# unmarked SSML: the text espeak-ng reads, its runs of spaces made one.
unmarked() {
    local text=$1
    while [[ $text =~ ^(.*)\<[^\>]*\>(.*)$ ]]; do
        text=${BASH_REMATCH[1]}${BASH_REMATCH[2]}
    done
    text=${text//'&lt;'/'<'}
    text=${text//'&gt;'/'>'}
    text=${text//'&quot;'/'"'}
    text=${text//'&apos;'/"'"}
    text=${text//'&amp;'/'&'}
    text=${text//$'\n'/ }
    while [[ $text == *"  "* ]]; do text=${text//  / }; done
    text=${text# }
    printf '%s' "${text% }"
}
# heard_time HH:MM:SS MICROSECONDS: sets heard_open to the time as HH:MM:SS.micro. The module takes the seconds and
# the microseconds apart, and a text handed over just after a full second may carry the one
# before: a time earlier than the text before it is a second later.
heard_last=0
heard_time() {
    local h m s
    IFS=: read -r h m s <<<"$1"
    local micro=$(((10#$h * 3600 + 10#$m * 60 + 10#$s) * 1000000 + 10#$2))
    ((micro >= heard_last || heard_last - micro >= 1000000)) || micro=$((micro + 1000000))
    heard_last=$micro
    printf -v heard_open '%02d:%02d:%02d.%06d' $((micro / 3600000000)) $((micro / 60000000 % 60)) $((micro / 1000000 % 60)) $((micro % 1000000))
}
heard_line() {
    local line=$1
    if [[ -n "$heard_open" ]]; then
        heard_text+=$'\n'$line
    elif [[ $line =~ $synth_begins ]]; then
        heard_text=${BASH_REMATCH[3]}
        heard_time "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    else
        [[ ! $line =~ $synth_audio ]] || ((${#heard_samples[@]} == 0)) \
            || heard_samples[-1]=$((heard_samples[-1] + BASH_REMATCH[1]))
        return 0
    fi
    [[ $heard_text =~ $synth_ends ]] || return 0
    heard+=("$(unmarked "${BASH_REMATCH[1]}")")
    heard_at+=("$heard_open")
    heard_samples+=(0)
    heard_open=
}
read_heard() {
    [[ $BASHPID == "$$" ]] || return 0
    if [[ -z "$heard_fd" ]]; then
        [[ -e "$speech_log" ]] || return 0
        exec {heard_fd}<"$speech_log"
    fi
    local line
    while IFS= read -r -u "$heard_fd" line; do
        line=${heard_rest}${line}
        heard_rest=
        heard_line "$line"
    done
    # A line that the module has only begun to write.
    heard_rest+=${line}
}
spoken() {
    read_heard
    ((${#heard[@]} == 0)) || printf '%s\n' "${heard[@]}"
}
# Orca says a notification's role word and then its text, two utterances one right after the
# other: "Benachrichtigung. TEXT" stands for the pair.
notified="Benachrichtigung."
# since_mark: sets utterances to what was said since the mark, each line and each pair.
mark=0
since_mark() {
    read_heard
    utterances=()
    local i n=${#heard[@]}
    for ((i = mark; i < n; i++)); do
        utterances+=("${heard[i]}")
        [[ ${heard[i]} != "$notified" ]] || ((i + 1 >= n)) || utterances+=("$notified ${heard[i + 1]}")
    done
}
# said TEXT: Orca has said TEXT since the mark.
said() {
    since_mark
    local line
    for line in "${utterances[@]}"; do
        [[ $line != "$1" ]] || return 0
    done
    return 1
}
set_mark() {
    read_heard
    mark=${#heard[@]}
}

# Ending its terminal ends Orca, which takes a moment; it goes before the registry it talks to, or
# the bus would start another registry for it.
orca_terminal=
orca_pid=
end_orca() {
    [[ -n "$orca_terminal" ]] || return 0
    kill "$orca_terminal" 2>/dev/null || true
    wait "$orca_terminal" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while [[ -n "$orca_pid" ]] && kill -0 "$orca_pid" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            echo "FAIL: Orca (pid $orca_pid) still runs 10 s after its terminal ended" >&2
            return 1
        fi
        nap 0.05
    done
}

# start_window_manager: a window manager that makes the program's window the active one, as on a
# desktop; without one, Orca finds no active window.
start_window_manager() {
    start_watched "the window manager" matchbox-window-manager -use_titlebar no
    poll 20 "the window manager" wm_running
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# need WHAT PACKAGE: WHAT, a program or a file, is there; otherwise the test fails naming it.
need() {
    [[ -e "$1" ]] || command -v "$1" >/dev/null || fail "$1 is missing: install Debian's $2 (tools/install-deps.sh test)"
}

# start_speech_server: speech-dispatcher with Debian's settings and its espeak-ng module, on a
# socket of its own in the session's folder, never the user's. As for every user of 0.11, the
# module hands its audio to the server, which plays it; here through libao's null driver (chosen in
# the session's own ~/.libao), which takes it at once: each text is handed to espeak-ng as soon as
# it comes, and the audio it became is counted, not played. The module logs what it is handed.
# Not ALSA's null device: in 0.11.4 the stops of a cancel can land on the text that comes right
# after it, and ALSA's output then writes to the device it dropped, closes it on the error and goes
# on using it; and a cancel while ALSA drains the end of a text can make the stop thread report to
# a module already cleared. Either way the server dies (docs/reliability.md). libao's stop only
# ends the piece it plays, and it has no end to drain.
speech_log=
speech_dir=
start_speech_server() {
    need speech-dispatcher speech-dispatcher
    need /usr/lib/speech-dispatcher-modules/sd_espeak-ng speech-dispatcher-espeak-ng
    need /usr/lib/x86_64-linux-gnu/speech-dispatcher/spd_libao.so speech-dispatcher-audio-plugins
    local dir=$atspi_dir/speech
    speech_dir=$dir
    mkdir -p "$dir/log"
    cp -r /etc/speech-dispatcher "$dir/conf"
    echo "default_driver=null" >"$HOME/.libao"
    cat >>"$dir/conf/speechd.conf" <<EOF
LogDir "$dir/log"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
    sed -i 's/^Debug 0$/Debug 1/' "$dir/conf/modules/espeak-ng.conf"
    grep -qx 'Debug 1' "$dir/conf/modules/espeak-ng.conf" || fail "espeak-ng.conf of speech-dispatcher has no 'Debug 0' to turn on"
    speech_log=$dir/log/espeak-ng.log
    start_watched speech-dispatcher speech-dispatcher -s -t 0 -C "$dir/conf" -c unix_socket -S "$dir/socket" \
        >"$dir/server.log" 2>&1 </dev/null
    speech_socket=$dir/socket
    poll 20 "speech-dispatcher's socket" test -S "$speech_socket"
}

# german_locale: de_DE.UTF-8 made for the session alone (LOCPATH), which gives Orca its German words.
german_locale() {
    need localedef libc-bin
    need /usr/share/i18n/locales/de_DE locales
    locales=$atspi_dir/locales
    mkdir -p "$locales"
    localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >"$atspi_dir/localedef.log" 2>&1 || true
    [[ -e "$locales/de_DE.UTF-8/LC_CTYPE" ]] || fail "localedef made no de_DE.UTF-8: $(cat "$atspi_dir/localedef.log")"
}

# start_orca: Orca, writing its debug log to $log, until it says that it is on.
# Orca sees only this session: its bus, X server, HOME, runtime folder and speech server, and
# nothing else of the environment. Without a speech server Orca would start one, which would speak
# aloud where there is a sound card and outlive the test. Braille only with a display of the
# session's own (braille_host, see orca_braille.sh): else Orca would take over the user's braille
# display through the brltty that serves the whole machine.
# Orca's log is a file that Python buffers in blocks; written to a terminal, it is written line by
# line, so each utterance can be waited for. script(1) gives Orca that terminal; its shell writes
# its own process id, which Orca keeps, before it becomes Orca.
braille_host=
start_orca() {
    start_speech_server
    german_locale
    local disabled=braille,sound
    [[ -z "$braille_host" ]] || disabled=sound
    orca_pid_file="$atspi_dir/orca.pid"
    env -i PATH="$PATH" SHELL=/bin/sh HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" \
        GDK_BACKEND=x11 GSETTINGS_BACKEND=memory GIO_USE_VFS=local \
        LANG=de_DE.UTF-8 LANGUAGE= LOCPATH="$locales" \
        SPEECHD_ADDRESS="unix_socket:$speech_socket" SPEECHD_CMD="$atspi_dir/no-second-speech-dispatcher" \
        BRLAPI_HOST="${braille_host:-$atspi_dir/no-braille}" BRLAPI_AUTH=none \
        TAVOLINE_ORCA_ALONE="$orca_here/orca_alone.py" TAVOLINE_ORCA_PID="$orca_pid_file" \
        TAVOLINE_ORCA_DISABLED="$disabled" \
        script -qfec 'echo $$ >"$TAVOLINE_ORCA_PID" && exec /usr/bin/python3 "$TAVOLINE_ORCA_ALONE" --disable="$TAVOLINE_ORCA_DISABLED" --debug-file=/dev/stdout' \
        "$log" >/dev/null 2>&1 </dev/null &
    orca_terminal=$!
    poll 20 "Orca's process" orca_known
    orca_pid=$(<"$orca_pid_file")
    watch_process "$orca_pid" "Orca (pid $orca_pid)"
    poll 60 "Orca's start, through speech-dispatcher" said "Bildschirmleser an."
    # libao falls back to its default driver, which finds no sound card here, and says so only there.
    ! grep -m1 "libao ERROR" "$speech_dir/server.log" >&2 \
        || fail "speech-dispatcher played nothing through libao's null driver"
}
# Orca ends its terminal when it ends: once known, Orca is what is watched, so that a failure names it.
orca_known() {
    [[ -s "$orca_pid_file" ]] && return 0
    kill -0 "$orca_terminal" 2>/dev/null || fail "Orca's start: its terminal, script(1) (pid $orca_terminal), ended"
    return 1
}

# keep_orca_log WHERE: Orca's whole debug log is kept in WHERE (a new file if empty) and the end of
# it is shown.
keep_orca_log() {
    [[ -n "$orca_terminal" ]] || return 0
    local where="$1" state="ended"
    if [[ "$where" != "$log" ]]; then
        where=${where:-$(mktemp --suffix=-orca_debug.log)}
        cp "$log" "$where" 2>/dev/null || { rm -f "$where" && where="(nowhere: it wrote none)"; }
    fi
    [[ -n "$orca_pid" ]] && kill -0 "$orca_pid" 2>/dev/null && state="still running"
    echo "Orca (pid ${orca_pid:-unknown}, $state): its debug log is kept in $where; it ends with:" >&2
    { tail -n 30 "$log" | tr -d '\r'; } >&2 2>/dev/null || true
}

# keep_speech_log WHERE: the espeak-ng module's log is kept in WHERE (a new file if empty), and the
# server's own, with what it wrote to stderr, in WHERE.server: its audio output's errors, and a
# crash's message, are there.
keep_speech_log() {
    [[ -e "$speech_log" ]] || return 0
    local where=${1:-$(mktemp --suffix=-speech.log)}
    cp "$speech_log" "$where" && echo "what speech-dispatcher handed to espeak-ng is kept in $where" >&2
    cat "$speech_dir/log/speech-dispatcher.log" "$speech_dir/server.log" >"$where.server" 2>/dev/null \
        && echo "speech-dispatcher's own log is kept in $where.server" >&2
}

# What Orca said is kept whether the checks pass or not; on a failure, its whole logs as well.
# end_orca_test [STATUS]: the script's status, $? if not given.
end_orca_test() {
    local status=${1:-$?}
    spoken >"$transcript"
    ((status == 0)) || keep_orca_log "${TAVOLINE_ORCA_LOG:-$kept_log}"
    if [[ -n "${TAVOLINE_ORCA_LOG:-}" ]]; then
        keep_speech_log "$TAVOLINE_ORCA_LOG.speech" 2>/dev/null
    elif ((status != 0)); then
        keep_speech_log "${kept_log:+$(dirname "$kept_log")/speech.log}"
    fi
    end_orca || status=1
    end_atspi_session
    exit "$status"
}

# start_orca_test TRANSCRIPT: the window manager, then Orca, once it has said that it is on; what it
# said goes to TRANSCRIPT when the script ends.
start_orca_test() {
    log="${TAVOLINE_ORCA_LOG:-$atspi_dir/orca.log}"
    transcript="${1:-$atspi_dir/transcript}"
    mkdir -p "$(dirname "$transcript")"
    kept_log=
    [[ -n "${TAVOLINE_ORCA_LOG:-}" ]] || kept_log="${1:+$(dirname "$1")/orca_debug.log}"
    [[ -z "$kept_log" ]] || rm -f "$kept_log"
    trap end_orca_test EXIT
    start_window_manager
    start_orca
}

# start_heard_program PROGRAM: starts it and waits until Orca has read the new window's title, then
# the control that has the focus.
start_heard_program() {
    set_mark
    start_program "$1"
    poll 30 "Orca reading the new window" said "Tavoline visualisiert im Vergleich Rahmen."
    poll 30 "Orca reading the focused check box" said "Schrittanzeige Kontrollkästchen nicht ausgewählt."
}

# key KEY SPOKEN...: presses KEY in the window and waits until Orca has said each of the lines.
key() {
    set_mark
    xdotool key --window "$window" "$1" || fail "xdotool could not press $1"
    shift
    local line
    for line in "$@"; do
        poll 20 "after the key, Orca saying '$line'" said "$line"
    done
}
# like PATTERN: Orca has said a line matching the extended regular expression since the mark.
like() {
    since_mark
    local line whole="^($1)\$"
    for line in "${utterances[@]}"; do
        [[ ! $line =~ $whole ]] || return 0
    done
    return 1
}
# hear KEY PATTERN...: presses KEY and waits for a line matching each PATTERN.
hear() {
    set_mark
    xdotool key --window "$window" "$1" || fail "xdotool could not press $1"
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
        if like "$2"; then fail "Orca said '$(printf '%s\n' "${utterances[@]}" | grep -E "^($2)\$" | head -1)'"; fi
        nap 0.2
    done
}
# no_flood: Orca's event queue never overflowed, which would have dropped events unspoken.
no_flood() {
    ! grep -E "due to flood|DELUGE" "$log" || fail "Orca's event queue overflowed"
}
