#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# static_checks.sh clang-tidy|cppcheck|clang-format|reuse|shellcheck|all [BUILD_DIR [PATH...]]: one
# static check, or all of them, over our own sources, or those under the given folders or files of
# the tree (clang-tidy and cppcheck); reuse and shellcheck look at the whole tree. Prints every finding as
# file:line:column and exits 1 if there is any. clang-tidy and cppcheck need a built BUILD_DIR
# (build/default unless given): clang-tidy reads its compile_commands.json, and both read the
# headers that uic and moc write there. They run one job per processor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check="${1:-}"
build="${2:-$root/build/default}"
paths=("${@:3}")
jobs="$(nproc)"
cd "$root"

need()
{
    command -v "$1" >/dev/null ||
        { echo "static_checks.sh: $1 is missing; tools/install-deps.sh installs it" >&2; exit 1; }
}

# The translation units the build compiles from our sources, none that moc, uic or rcc wrote.
ourSources()
{
    local commands="$build/compile_commands.json"
    [[ -f "$commands" ]] || { echo "static_checks.sh: $commands is missing; configure and build first" >&2; exit 1; }
    local prefixes=("${paths[@]/#/$root/}")
    [[ ${#paths[@]} -gt 0 ]] || prefixes=("$root/")
    grep -o '"file": "[^"]*"' "$commands" | sed 's/^"file": "//; s/"$//' | grep -F "${prefixes[@]/#/-e}" |
        grep -v "^$(cd "$build" && pwd)/" | sort -u
}

loadSources()
{
    mapfile -t sources < <(ourSources)
    [[ ${#sources[@]} -gt 0 ]] || { echo "static_checks.sh: no sources under ${paths[*]}" >&2; exit 1; }
}

case "$check" in
clang-tidy)
    need clang-tidy-14
    need run-clang-tidy-14
    loadSources
    # The runner takes regular expressions on the path: each of our files, whole, its dots escaped.
    mapfile -t patterns < <(printf '%s\n' "${sources[@]}" | sed 's/[][\\.*^$+?(){}|]/\\&/g; s/.*/^&$/')
    status=0
    output="$(run-clang-tidy-14 -quiet -j "$jobs" -p "$build" "${patterns[@]}" 2>&1)" || status=$?
    # Besides the findings, it prints each command it runs, and clang-tidy its counts of warnings; it
    # always asks clang-tidy for colours.
    sed 's/\x1b\[[0-9;]*m//g' <<<"$output" |
        grep -v -e '^$' -e '^clang-tidy-14 ' -e ' warnings\? \(generated\|treated as errors\)\.$' | sed "s|$root/||g" || true
    if [[ $status -eq 0 ]]; then
        echo "clang-tidy: ${#sources[@]} files, no findings"
    else
        echo "clang-tidy: ${#sources[@]} files, findings above"
    fi
    [[ $status -eq 0 ]]
    ;;
cppcheck)
    need cppcheck
    loadSources
    # Qt's headers stay out (--library=qt describes them), so its platform macros are set here for
    # the platform we build on; our own headers are followed from the sources.
    cppcheck --quiet --language=c++ --std=c++20 --library=qt -DQ_OS_UNIX -DQ_OS_LINUX \
        --enable=warning,performance,portability,style --inline-suppr --error-exitcode=1 -j"$jobs" \
        -I "$root" -I "$build/tavoline_core_autogen/include" \
        --template='{file}:{line}:{column}: {severity}: {message} [{id}]' "${sources[@]#"$root/"}"
    echo "cppcheck: ${#sources[@]} files, no findings"
    ;;
reuse)
    need reuse
    # Quiet when every file has its licence and copyright; otherwise its whole report.
    report="$(reuse lint 2>&1)" || { echo "$report"; exit 1; }
    echo "reuse: every file has its licence and copyright"
    ;;
shellcheck)
    need shellcheck
    need git
    # The scripts named *.sh, the sourced ones among them, and any other file with a shell's shebang;
    # .shellcheckrc says where the sourced ones are found.
    mapfile -t scripts < <({
        git ls-files '*.sh'
        git ls-files -z | xargs -0 awk 'FNR == 1 { if (/^#!.*[\/ ](ba)?sh$/) print FILENAME; nextfile }'
    } | sort -u)
    shellcheck -x -S warning -f gcc "${scripts[@]}"
    echo "shellcheck: ${#scripts[@]} scripts, no findings"
    ;;
clang-format)
    need clang-format-14
    need git
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    clang-format-14 --dry-run -Werror "${files[@]}"
    echo "clang-format: ${#files[@]} files formatted as .clang-format says"
    ;;
all)
    # Every check runs, whatever the one before found; the quick ones first.
    failed=()
    for each in reuse shellcheck clang-format cppcheck clang-tidy; do
        "$root/tools/static_checks.sh" "$each" "$build" "${paths[@]}" || failed+=("$each")
    done
    [[ ${#failed[@]} -eq 0 ]] || { echo "static checks with findings: ${failed[*]}" >&2; exit 1; }
    ;;
*)
    echo "usage: static_checks.sh clang-tidy|cppcheck|clang-format|reuse|shellcheck|all [BUILD_DIR [PATH...]]" >&2
    exit 2
    ;;
esac
