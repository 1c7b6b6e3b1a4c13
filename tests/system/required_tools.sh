#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Every program, module and file the tests outside Qt Test use is there, or this fails and names
# what is missing: tools/install-deps.sh test installs all of them. Usage: required_tools.sh MINGW_INCLUDE
set -uo pipefail
mingw_include="$1"
programs=(
    # The real window under X11, driven and photographed.
    Xvfb xvfb-run xauth xdotool xprop xdpyinfo xset convert identify compare
    # The accessibility bus and Orca.
    dbus-run-session dbus-monitor dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd
    orca matchbox-window-manager espeak-ng speech-dispatcher localedef brltty
    # The window under Wayland, and the X server of its compositor.
    weston weston-debug weston-screenshooter Xwayland
    # The installed tree, the package, the manual page and memcheck.
    cmake cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli rsvg-convert groff man valgrind
    # The Windows resources.
    x86_64-w64-mingw32-windres x86_64-w64-mingw32-ld
)
missing=()
for program in "${programs[@]}"; do
    command -v "$program" >/dev/null || missing+=("$program")
done
# The system's own Python, which Debian's pyatspi and pefile belong to.
for module in pyatspi pefile brlapi; do
    /usr/bin/python3 -c "import $module" 2>/dev/null || missing+=("the Python module $module")
done
# speech-dispatcher's espeak-ng module and its libao output, which the Orca tests hear through.
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] || missing+=("speech-dispatcher's espeak-ng module")
compgen -G "/usr/lib/*/speech-dispatcher/spd_libao.so" >/dev/null || missing+=("speech-dispatcher's libao output")
[[ -f "$mingw_include/windows.h" ]] || missing+=("MinGW's $mingw_include/windows.h")
# Users have Mesa's drivers, and Qt would load them under Wayland: the tests see that case.
compgen -G "/usr/lib/*/dri/swrast_dri.so" >/dev/null || missing+=("Mesa's software GL driver swrast_dri.so")
if ((${#missing[@]} > 0)); then
    list=$(printf '%s, ' "${missing[@]}")
    echo "FAIL: missing for the tests (tools/install-deps.sh test installs them): ${list%, }"
    exit 1
fi
echo "required tools: all ${#programs[@]} programs, the Python modules, the Windows headers and Mesa's driver are there"
