#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The German manual page renders without warnings and breaks no word at any terminal width: groff's
# hyphenation is English. Usage: manual_page.sh PAGE
set -euo pipefail
page="$1"
for width in 50 60 70 80 90 100 120; do
    text=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -rLL=${width}n "$page" 2>&1 >/dev/null) \
        || { echo "FAIL: groff could not render $page"; exit 1; }
    [[ -z "$text" ]] || { echo "FAIL: groff warns at width $width: $text"; exit 1; }
    broken=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -rLL=${width}n "$page" | grep -- '‐$' || true)
    [[ -z "$broken" ]] || { echo "FAIL: words broken at width $width:"; echo "$broken"; exit 1; }
done
echo "manual page: no warnings, no broken words at widths 50 to 120"
