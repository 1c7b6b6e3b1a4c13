#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Counts with callgrind the instructions of one step of each visualiser at 10 and at 100 values,
# the step's repaint included, and of the yardstick's naive full redraws of 10 and 100 bars, and
# prints the ratios of the per-step target. Only the measured regions are counted (client
# requests around each step or redraw); restarts of finished sorts are not. The steps are whole
# sorts filled from fixed seeds, so a rerun on the same build counts the same.
# Usage: tools/callgrind.sh [BUILD_DIR]    (default build/release, built beforehand)
# Keeps the dumps and a callgrind_annotate profile of each region in BUILD_DIR/callgrind/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
out=$build/callgrind

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v valgrind >/dev/null || fail "valgrind is not installed (apt-get install valgrind)"
for program in bench_sorting yardstick_full_redraw; do
    [[ -x "$build/bench/$program" ]] || fail "$build/bench/$program is missing; build the release preset first"
done
rm -rf "$out"
mkdir -p "$out"

# count NAME: runs the program's measured regions under callgrind; its region lines go to NAME.regions.
count() {
    local name=$1
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$out/$name.%p" "$build/bench/$name" --regions \
        >"$out/$name.regions" 2>"$out/$name.log" \
        || fail "$name under callgrind failed; see $out/$name.log"
}
count bench_sorting
count yardstick_full_redraw

# One line per region: LABEL STEPS PAINTS INSTRUCTIONS, the count taken from the dump that the
# region's client request named.
regions=$out/regions.txt
: >"$regions"
for dump in "$out"/*.[0-9]*.[0-9]*; do
    label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    [[ -n "$label" ]] || continue
    instructions=$(sed -n 's/^summary: //p' "$dump")
    read -r steps paints < <(awk -v label="$label" '$1 == "region" && $2 == label { print $4, $6 }' "$out"/*.regions)
    [[ -n "${steps:-}" ]] || fail "no region line for $label"
    echo "$label $steps $paints $instructions" >>"$regions"
    callgrind_annotate --inclusive=yes --threshold=100 "$dump" >"$out/profile-${label//\//-}.txt" 2>/dev/null \
        || fail "callgrind_annotate cannot read $dump"
done
[[ $(wc -l <"$regions") -eq 8 ]] || fail "expected 8 regions, found $(wc -l <"$regions") (see $regions)"

awk '
    { per[$1] = $4 / $2; paints[$1] = $3 / $2 }
    function verdict(value, limit) { return value <= limit ? "met" : "MISSED" }
    END {
        printf "Instructions per step, its repaint included (callgrind Ir, whole sorts):\n"
        printf "  %-11s %12s %12s   %s\n", "", "10 values", "100 values", "paints per step 10 / 100"
        split("Minsort Bubblesort Quicksort", names, " ")
        for (n = 1; n <= 3; n++) {
            a = "step/" names[n] "/10"; b = "step/" names[n] "/100"
            printf "  %-11s %12.0f %12.0f   %.3f / %.3f\n", names[n], per[a], per[b], paints[a], paints[b]
        }
        r10 = per["full_redraw/10"]; r100 = per["full_redraw/100"]
        printf "Yardstick, naive full redraw (clear, N bars with one painter, whole-panel repaint):\n"
        printf "  %-11s %12.0f %12.0f\n", "full redraw", r10, r100
        printf "Target 1:\n"
        for (n = 1; n <= 3; n++) {
            a = "step/" names[n] "/10"; b = "step/" names[n] "/100"
            printf "  %-10s step / full redraw of 100 bars (<= 0.04):    10 values %.3f %s, 100 values %.3f %s\n",
                names[n], per[a] / r100, verdict(per[a] / r100, 0.04), per[b] / r100, verdict(per[b] / r100, 0.04)
            printf "  %-10s step / full redraw of as many bars (<= 0.15): 10 values %.3f %s, 100 values %.3f %s\n",
                names[n], per[a] / r10, verdict(per[a] / r10, 0.15), per[b] / r100, verdict(per[b] / r100, 0.15)
            printf "  %-10s 100-value step / 10-value step (<= 1.2):      %.3f %s\n",
                names[n], per[b] / per[a], verdict(per[b] / per[a], 1.2)
        }
    }' "$regions"

# Where the instructions of a step go: the inclusive cost per step of the functions that make up a
# step today (the drawing is the visualiser's Step or the yardstick's drawAllBars, the repaint the
# processEvents after it), the first (largest) line of each in the region's profile, "-" where none is called.
parts=("Step()" "QCoreApplication::processEvents(" "Panel::paintEvent(" "QPainter::drawImage("
    "QRasterPaintEngine::stroke(" "QPainter::QPainter(QPaintDevice" "QWidget::update(")
echo "Inclusive instructions per step or redraw (from the profiles):"
printf "  %-22s %9s %9s %9s %9s %9s %9s %9s\n" "" "drawing" "repaint" "paintEv" "drawImg" "stroke" \
    "painter" "update"
while read -r label steps _ _; do
    line=$(printf "  %-22s" "$label")
    for part in "${parts[@]}"; do
        [[ "$part" == "Step()" && "$label" == full_redraw/* ]] && part="drawAllBars("
        line+=$(awk -v part="$part" -v steps="$steps" '
            index($0, part) && !found { gsub(",", "", $1); printf " %9.0f", $1 / steps; found = 1 }
            END { if (!found) printf " %9s", "-" }' "$out/profile-${label//\//-}.txt")
    done
    echo "$line"
done < <(sort "$regions")
echo "Dumps and profiles (callgrind_annotate --inclusive=yes): $out"
