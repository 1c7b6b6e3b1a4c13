# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Sourced by the scripts that read the window from screenshots, whatever display server took them:
# each session defines `shoot NAME`, which keeps the window's client area as $artefacts/NAME.png.

# colours NAME WIDTHxHEIGHT+X+Y: the number of colours in a rectangle of a screenshot.
# shellcheck disable=SC2154 # the script that sources this file sets artefacts
colours() { convert "$artefacts/$1.png" -crop "$2" +repage -format %k info:; }
# pixel NAME X Y: the colour of one pixel of a screenshot as rrggbb.
pixel() {
    local hex
    hex=$(convert "$artefacts/$1.png" -format "%[hex:p{$2,$3}]" info:) || fail "cannot read pixel $2,$3 of $1"
    hex=${hex,,}
    echo "${hex:0:6}"
}
# row NAME Y X0 X1: the colours of pixels X0..X1 of row Y, one rrggbb per line.
row() {
    convert "$artefacts/$1.png" -crop "$(($4 - $3 + 1))x1+$3+$2" +repage -depth 8 txt:- \
        | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}
# bars NAME Y: how many bars stand on row Y of the panel that starts at window x = 10, that is
# black columns centred at x = 10 + 7 i with white or coloured gaps.
bars() {
    local -a pixels
    mapfile -t pixels < <(row "$1" "$2" 10 720)
    local count=0 i
    for ((i = 1; i <= 100; i++)); do
        [[ "${pixels[7 * i]}" != "ffffff" && "${pixels[7 * i + 3]}" == "ffffff" ]] || break
        count=$i
    done
    echo "$count"
}
# The first run starts 100 ms after the window: its first bar stands black on the panel's foot.
first_run_drawn() { shoot window && [[ "$(pixel window 17 369)" == "000000" ]]; }
