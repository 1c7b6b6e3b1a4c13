#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Installs the build into a temporary root, by `cmake --install` or by unpacking the Debian package
# that CPack makes, and checks what a desktop and a distribution take from there: lintian passes the
# package, the desktop entry and the metainfo validate, the documents carry the version, the
# entry's program and themed icon exist, and the program starts from there.
# Usage: installed_tree.sh install|package BUILD_DIR APP_ID VERSION
set -euo pipefail
mode="$1"
build="$2"
app_id="$3"
version="$4"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

source "$(dirname "$0")/../lib/script_support.sh"

# bounded COMMAND...: COMMAND, which fails the test by name when it runs past a minute. One of
# these checks once hung past ctest's 300 s on two busy cores, and the timeout did not say which.
bounded() {
    local status=0
    timeout --kill-after=5 60 "$@" || status=$?
    ((status != 124 && status != 137)) || fail "$1 still ran 60 s after it started"
    return "$status"
}

case "$mode" in
install)
    bounded cmake --install "$build" --prefix "$root/usr" >/dev/null
    ;;
package)
    bounded cpack --config "$build/CPackConfig.cmake" -G DEB -B "$root/package" >/dev/null
    deb=("$root"/package/*.deb)
    [[ ${#deb[@]} -eq 1 && -f "${deb[0]}" ]] || fail "CPack made no single .deb"
    # libqt6gui6 also carries Qt's X11 platform plugin, which is loaded at run time, out of
    # dpkg-shlibdeps' sight; the program links it all the same.
    depends=$(dpkg-deb -f "${deb[0]}" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    for library in libqt6widgets6 libqt6gui6 libqt6core6; do
        grep -qx "$library" <<<"$depends" || fail "the package does not depend on $library"
    done
    recommends=$(dpkg-deb -f "${deb[0]}" Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    for package in qt6-wayland qt6-translations-l10n; do
        grep -qx "$package" <<<"$recommends" || fail "the package does not recommend $package"
    done
    packaged=$(dpkg-deb -f "${deb[0]}" Version)
    [[ "$packaged" == "$version" ]] || fail "the package's version is $packaged, not $version"
    # Errors and warnings fail; pedantic hints and infos are shown.
    status=0
    report=$(bounded lintian --pedantic --info --fail-on error,warning --tag-display-limit 0 "${deb[0]}" 2>&1) \
        || status=$?
    report=$(grep -v 'running with root privileges' <<<"$report" || true)
    [[ $status -eq 0 ]] || fail "lintian (status $status): $report"
    echo "lintian: ${report:-no tags}"
    bounded dpkg-deb -x "${deb[0]}" "$root"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac

share="$root/usr/share"
desktop="$share/applications/$app_id.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"
[[ -f "$desktop" ]] || fail "no desktop entry $app_id.desktop"
[[ -f "$metainfo" ]] || fail "no metainfo $app_id.metainfo.xml"
# Each validator must have nothing to say, hints included.
report=$(bounded desktop-file-validate "$desktop" 2>&1) || fail "the desktop entry does not validate: $report"
[[ -z "$report" ]] || fail "the desktop entry does not validate: $report"
# appstream 0.16 predates AppStream 1.0's <developer> and reports it as an unknown tag, an info;
# any other report, pedantic ones included, fails.
appstream_check() {
    local output status=0
    output=$(bounded appstreamcli "$@" --pedantic --no-net 2>&1) || status=$?
    issues=$(grep -E '^ *[EWIP]: ' <<<"$output" | grep -v ': unknown-tag developer$' || true)
    [[ $status -eq 0 && -z "$issues" ]] || fail "appstreamcli $1 reports (status $status): $output"
}
appstream_check validate "$metainfo"
appstream_check validate-tree "$root"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p; T; q' "$metainfo")
[[ "$release" == "$version" ]] || fail "the metainfo's newest release is $release, not $version"

doc="$share/doc/tavoline"
[[ -f "$doc/copyright" ]] || fail "no copyright file in $doc"
newest=$(gzip -dc "$doc/changelog.gz" | sed -n 1p)
[[ "$newest" == "tavoline ($version) "* ]] || fail "the changelog's newest entry is $newest, not $version"
manual="$share/man/man1/tavoline.1.gz"
[[ "$(gzip -dc "$manual" | sed -n '/^\.TH /p')" == *"\"Tavoline $version\""* ]] \
    || fail "the manual page is not the one of version $version"
complaints=$(bounded man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) || fail "man cannot show the manual page"
[[ -z "$complaints" ]] || fail "the manual page has faults: $complaints"

program="$root/usr/bin/$(entry "$desktop" Exec)"
[[ -x "$program" ]] || fail "the entry's Exec=$(entry "$desktop" Exec) is not an installed program"

icons=$(find "$share/icons/hicolor" -path "*/apps/$(entry "$desktop" Icon).png" | sort -V)
[[ -n "$icons" ]] || fail "no themed icon named $(entry "$desktop" Icon)"
while read -r icon; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    [[ "$(bounded identify -format %wx%h "$icon")" == "$folder" ]] || fail "$icon is not $folder"
done <<<"$icons"
[[ "$icons" == */16x16/* && "$icons" == */256x256/* ]] || fail "the theme lacks the 16x16 or 256x256 icon"
# The scalable icon draws what the pictures show: rendered at 64 x 64 it differs from that one only
# by the smoothing of edges.
scalable="$share/icons/hicolor/scalable/apps/$(entry "$desktop" Icon).svg"
[[ -f "$scalable" ]] || fail "no scalable themed icon $(entry "$desktop" Icon).svg"
bounded rsvg-convert -w 64 -h 64 "$scalable" -o "$root/scalable.png" || fail "the scalable icon does not render"
difference=$(bounded compare -metric RMSE "$root/scalable.png" "$share/icons/hicolor/64x64/apps/$(entry "$desktop" Icon).png" \
    null: 2>&1 || true)
awk -v d="$difference" 'BEGIN { if (d !~ /\([0-9.e+-]+\)$/) exit 1; sub(/.*\(/, "", d); exit !(d + 0 < 0.02) }' \
    || fail "the scalable icon at 64 x 64 is not the 64 x 64 picture (RMSE $difference)"

python3 "$(dirname "$0")/../lib/ends_on_sigterm.py" "the installed program" env QT_QPA_PLATFORM=offscreen "$program"
echo "$mode: desktop entry, metainfo, documents, themed icons and a program that starts, as expected"
