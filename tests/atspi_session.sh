# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced after xvfb_session.sh by the scripts that reach the program as a screen reader does: a
# D-Bus session of their own, the accessibility bus and its registry in it, and the program with Qt's
# AT-SPI bridge switched on. Every wait polls.

# Runs the calling script again inside a new D-Bus session, unless it runs in one, then starts an X
# server and the accessibility bus there. The X server comes second: exec would leave it behind.
in_atspi_session() {
    if [[ -z "${TAVOLINE_IN_DBUS:-}" ]]; then
        TAVOLINE_IN_DBUS=1 exec dbus-run-session -- "$0" "$@"
    fi
    in_xvfb "$@"
    start_atspi
}

atspi_pids=()
# Ends what start_atspi and its callers started, newest first, then what xvfb_session.sh made.
end_atspi_session() {
    end_session
    local i
    for ((i = ${#atspi_pids[@]} - 1; i >= 0; i--)); do
        kill "${atspi_pids[i]}" 2>/dev/null || true
        wait "${atspi_pids[i]}" 2>/dev/null || true
    done
    [[ -n "${atspi_dir:-}" ]] && rm -rf "$atspi_dir"
    return 0
}
trap end_atspi_session EXIT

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

# Starts the accessibility bus and its registry, each in a runtime folder of this session's own,
# and switches Qt's bridge on for the program started next.
start_atspi() {
    atspi_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR="$atspi_dir"
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    atspi_pids+=($!)
    poll 20 "the accessibility bus launcher" launcher_running
    poll 20 "the accessibility bus" a11y_address
    /usr/libexec/at-spi2-registryd &
    atspi_pids+=($!)
    poll 20 "the accessibility registry" registry_running
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
