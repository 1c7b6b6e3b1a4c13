#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Installs what tools/debian-packages.txt lists and this machine lacks. Usage: install-deps.sh run|test
# (run: building and starting the program; test: that and every test).
set -euo pipefail
case "${1:-}" in
run) sections=(run) ;;
test) sections=(run test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
list="$(dirname "$0")/debian-packages.txt"
missing=()
section=
while read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    if [[ "$line" =~ ^\[(.*)\]$ ]]; then
        section=${BASH_REMATCH[1]}
        continue
    fi
    [[ " ${sections[*]} " == *" $section "* ]] || continue
    dpkg-query -W -f='${Status}' "$line" 2>/dev/null | grep -q "install ok installed" || missing+=("$line")
done < "$list"
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "Missing Debian packages: ${missing[*]}. Install them as root (apt-get install ${missing[*]}) or run this again as a user with sudo." >&2
    exit 1
fi
echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
