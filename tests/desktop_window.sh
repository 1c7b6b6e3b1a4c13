#!/usr/bin/env bash
# Starts the real program in an X server of its own and checks that a desktop can tie its window to
# the desktop entry: the window's class is the entry's StartupWMClass, its instance the program the
# entry starts, and it carries the 74 x 76 application icon. Usage: desktop_window.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program="$1"
desktop="$2"

if [[ -z "${TAVOLINE_IN_XVFB:-}" ]]; then
    TAVOLINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
entry() { sed -n "s/^$1=//p" "$desktop"; }

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# The whole output is read before the first line is taken: a reader that stops early would kill
# the writer with SIGPIPE, which pipefail turns into a failure of its own.
windows=$(timeout 20 xdotool search --sync --name '^Tavoline visualisiert im Vergleich $') \
    || fail "no window with the exact title"
window=${windows%%$'\n'*}

wm_class=$(xprop -id "$window" WM_CLASS) || fail "xprop could not read WM_CLASS"
expected="WM_CLASS(STRING) = \"$(entry Exec)\", \"$(entry StartupWMClass)\""
[[ "$wm_class" == "$expected" ]] || fail "$wm_class, expected $expected"

icon=$(xprop -id "$window" _NET_WM_ICON) || fail "xprop could not read _NET_WM_ICON"
icon=${icon%%$'\n'*}
[[ "$icon" == *"Icon (74 x 76):"* ]] || fail "the window's icon is not the 74 x 76 application icon: $icon"
echo "desktop window: WM_CLASS matches $(basename "$desktop") and the window carries the application icon"
