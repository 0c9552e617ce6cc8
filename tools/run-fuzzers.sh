#!/bin/bash
# Runs every fuzzer of a fuzz build for the given number of seconds each, starting from
# its seed inputs in tests/fuzz/seeds/<fuzzer>/ when it has some.
set -euo pipefail
seeds="$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/seeds"
build=$(cd "$1" && pwd)
seconds=${2:-20}
status=0
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    echo "== $(basename "$fuzzer") for ${seconds}s"
    corpus=$(mktemp -d)
    if [ -d "$seeds/$(basename "$fuzzer")" ]; then cp "$seeds/$(basename "$fuzzer")"/* "$corpus"/; fi
    # A crashing input is kept in the build folder: some fuzzers work in a directory of their own.
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$build/" "$corpus" \
        >"$corpus.log" 2>&1 || {
        status=1; tail -40 "$corpus.log"; }
    rm -rf "$corpus" "$corpus.log"
done
exit $status
