#!/usr/bin/env bash
# Installs the build into a temporary root, by `cmake --install` or by unpacking the Debian package
# that CPack makes, and checks what a desktop takes from there: the desktop entry and the metainfo
# validate, the entry's program and themed icon exist, and the program starts from there.
# Usage: installed_tree.sh install|package BUILD_DIR APP_ID
set -euo pipefail
mode="$1"
build="$2"
app_id="$3"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case "$mode" in
install)
    cmake --install "$build" --prefix "$root/usr" >/dev/null
    ;;
package)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$root/package" >/dev/null
    deb=("$root"/package/*.deb)
    [[ ${#deb[@]} -eq 1 && -f "${deb[0]}" ]] || fail "CPack made no single .deb"
    # libqt6gui6 also carries Qt's X11 platform plugin, which is loaded at run time, out of
    # dpkg-shlibdeps' sight; the program links it all the same.
    depends=$(dpkg-deb -f "${deb[0]}" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    for library in libqt6widgets6 libqt6gui6 libqt6core6; do
        grep -qx "$library" <<<"$depends" || fail "the package does not depend on $library"
    done
    dpkg-deb -x "${deb[0]}" "$root"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac

share="$root/usr/share"
desktop="$share/applications/$app_id.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry $app_id.desktop"
[[ -f "$share/metainfo/$app_id.metainfo.xml" ]] || fail "no metainfo $app_id.metainfo.xml"
# The validators come with Debian's desktop-file-utils and appstream; elsewhere they may be missing.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
else
    echo "desktop-file-validate not found: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net --strict "$root" || fail "the metainfo does not validate"
else
    echo "appstreamcli not found: the metainfo is not validated"
fi

entry() { sed -n "s/^$1=//p" "$desktop"; }
program="$root/usr/bin/$(entry Exec)"
[[ -x "$program" ]] || fail "the entry's Exec=$(entry Exec) is not an installed program"

icons=$(find "$share/icons/hicolor" -path "*/apps/$(entry Icon).png" | sort -V)
[[ -n "$icons" ]] || fail "no themed icon named $(entry Icon)"
while read -r icon; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    [[ "$(identify -format %wx%h "$icon")" == "$folder" ]] || fail "$icon is not $folder"
done <<<"$icons"
[[ "$icons" == */16x16/* && "$icons" == */256x256/* ]] || fail "the theme lacks the 16x16 or 256x256 icon"

# Running for a second proves it started; SIGTERM then ends it as closing its window would.
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    fail "the installed program ended within a second with status $status"
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "the installed program ended with status $status on SIGTERM, not 0"
echo "$mode: desktop entry, metainfo, themed icons and a program that starts, as expected"
