#!/bin/bash
# Runs every fuzzer of a fuzz build for the given number of seconds each.
set -euo pipefail
build=$1
seconds=${2:-20}
status=0
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    echo "== $(basename "$fuzzer") for ${seconds}s"
    corpus=$(mktemp -d)
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 "$corpus" >"$corpus.log" 2>&1 || {
        status=1; tail -40 "$corpus.log"; }
    rm -rf "$corpus" "$corpus.log"
done
exit $status
