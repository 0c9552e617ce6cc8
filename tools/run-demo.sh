#!/bin/bash
# Starts zorbel on a copy of the demo setup in the build folder; the tracked
# example files are copied once and never rewritten.
build=${1:-build}
demo="$build/demo"
if [ ! -d "$demo" ]; then
    mkdir -p "$demo"
    cp -r examples/. "$demo/"
fi
cd "$demo" || exit 1
export ZORBEL="$PWD/ZORBEL.CFG"
exec "../bin/zorbel"
