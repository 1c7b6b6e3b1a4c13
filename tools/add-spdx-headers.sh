#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Gives every source file that lacks one the project's licence header, in the comment syntax of
# its kind; run again after a merge, it adds the header only where a file came without one.
# Usage: tools/add-spdx-headers.sh   (from anywhere in the repository)
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
licence="SPDX-License-Identifier: MIT"
copyright="SPDX-FileCopyrightText: 2026 Tavoline maintainers"

# FILE LINE_AFTER PREFIX SUFFIX: inserts the two lines after line LINE_AFTER (0: at the top).
insert() {
    local file="$1" after="$2" prefix="$3" suffix="$4"
    awk 'NR <= 5 && /SPDX-License-Identifier/ { found = 1 } END { exit !found }' "$file" && return 0
    local header="$prefix$licence$suffix"$'\n'"$prefix$copyright$suffix"
    { head -n "$after" "$file"; printf '%s\n' "$header"; tail -n +"$((after + 1))" "$file"; } >"$file.spdx"
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
}

git ls-files -z | while IFS= read -r -d '' file; do
    case "$file" in
    *.cpp | *.h | *.rc) insert "$file" 0 "// " "" ;;
    *.sh | .ci/run) insert "$file" 1 "# " "" ;;
    CMakeLists.txt | */CMakeLists.txt | Makefile) insert "$file" 0 "# " "" ;;
    *.ui) insert "$file" 1 "<!-- " " -->" ;;
    *.1.in) insert "$file" 0 '.\" ' "" ;;
    esac
done
