#!/bin/bash
# Runs the benchmarks of a build; each prints its ratio against a floor measured in the same run.
set -euo pipefail
build=${1:-build}
for bench in "$build"/bench/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
