# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced after xvfb_session.sh by the scripts that reach the program as a screen reader does: a
# D-Bus session of their own, the accessibility bus and its registry in it, and the program with Qt's
# AT-SPI bridge switched on. Every wait polls, and fails at once when a process it depends on ends.

# Runs the calling script again inside a new D-Bus session, unless it runs in one, then starts an X
# server and the accessibility bus there. The X server comes second: exec would leave it behind.
# The session, and every service its bus starts, gets a HOME and a runtime folder of its own, and
# nothing that leads to the user's session: their accessibility bus (libatspi and Qt take
# AT_SPI_BUS_ADDRESS before anything else), their Wayland compositor, their session manager, their
# sound server.
in_atspi_session() {
    if [[ -z "${TAVOLINE_IN_DBUS:-}" ]]; then
        unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER DESKTOP_STARTUP_ID PULSE_SERVER \
            PIPEWIRE_REMOTE XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
        atspi_dir=$(mktemp -d)
        mkdir "$atspi_dir/home"
        TAVOLINE_IN_DBUS=1 TAVOLINE_ATSPI_DIR=$atspi_dir HOME=$atspi_dir/home XDG_RUNTIME_DIR=$atspi_dir \
            GSETTINGS_BACKEND=memory QT_QPA_PLATFORM=xcb exec dbus-run-session -- "$0" "$@"
    fi
    atspi_dir=$TAVOLINE_ATSPI_DIR
    in_xvfb "$@"
    start_atspi
}

atspi_pids=()
# Files that what the session started leaves outside its folder.
atspi_leftovers=()
# Ends what start_atspi and its callers started, newest first, then what xvfb_session.sh made.
end_atspi_session() {
    end_session
    local i
    for ((i = ${#atspi_pids[@]} - 1; i >= 0; i--)); do
        kill "${atspi_pids[i]}" 2>/dev/null || true
        wait "${atspi_pids[i]}" 2>/dev/null || true
    done
    ((${#atspi_leftovers[@]} == 0)) || rm -f "${atspi_leftovers[@]}"
    [[ -n "${atspi_dir:-}" ]] && rm -rf "$atspi_dir"
    return 0
}
trap end_atspi_session EXIT

# start_watched WHAT COMMAND...: starts COMMAND in the background, to be ended with the session;
# from now on every poll fails at once, naming WHAT, if it ends.
start_watched() {
    local what="$1"
    shift
    "$@" &
    atspi_pids+=($!)
    watch_process $! "$what (pid $!)"
}

# Asked before the launcher owns its name, the bus would start a second one.
launcher_running() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
a11y_address() {
    a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null) && [[ -n "${a11y_bus// /}" ]]
}
registry_running() {
    dbus-send --bus="${a11y_bus// /}" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}

# Starts the accessibility bus and its registry and switches Qt's bridge on for the program started
# next.
start_atspi() {
    start_watched "the accessibility bus launcher" /usr/libexec/at-spi-bus-launcher --launch-immediately
    poll 20 "the accessibility bus launcher" launcher_running
    poll 20 "the accessibility bus" a11y_address
    start_watched "the accessibility registry" /usr/libexec/at-spi2-registryd
    poll 20 "the accessibility registry" registry_running
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
