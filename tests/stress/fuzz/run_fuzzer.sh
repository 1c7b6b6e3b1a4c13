#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# run_fuzzer.sh FUZZER SEEDS WORK RUNS: RUNS inputs from the seeds with a fixed seed, so that every run
# makes the same inputs. New inputs and a failing one go to WORK, made afresh; the seeds stay as they are.
set -eu
fuzzer=$1 seeds=$2 work=$3 runs=$4
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$fuzzer" -seed=1 -runs="$runs" -max_len=512 -artifact_prefix="$work/" -print_final_stats=1 \
    "$work/corpus" "$seeds"
