#!/bin/bash
# The manual pages render without a warning, and the programs' --help and --version
# answer with stdin and stdout redirected.
set -u
BIN="$1"
SOURCE="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null || fail "man is not installed (tools/ensure-deps.sh installs man-db)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for page in zorbel exminst; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$SOURCE/man/$page.1" >"$work/$page.txt" \
        2>"$work/$page.err" || fail "man -l $page.1 failed: $(cat "$work/$page.err")"
    [ ! -s "$work/$page.err" ] || fail "man --warnings on $page.1: $(cat "$work/$page.err")"
    grep -q "^NAME" "$work/$page.txt" || fail "$page.1 has no NAME section"
done
grep -q "zorbel stop" "$work/zorbel.txt" || fail "zorbel.1 does not show the commands"

cd "$work" || exit 1
env -u ZORBEL "$BIN/zorbel" --help </dev/null >help.txt 2>help.err || fail "zorbel --help exit $?"
grep -q "^Usage: zorbel" help.txt || fail "zorbel --help: $(cat help.txt)"
grep -q "^Configuration file: none" help.txt || fail "zorbel --help names no configuration"
[ ! -s help.err ] || fail "zorbel --help wrote to stderr: $(cat help.err)"
[ "$("$BIN/zorbel" --version </dev/null)" = "zorbel 1.5" ] || fail "zorbel --version"
env -u DOS_DRIVE_C "$BIN/exminst" --help </dev/null >exhelp.txt || fail "exminst --help exit $?"
grep -q "^Usage: exminst" exhelp.txt || fail "exminst --help: $(cat exhelp.txt)"
[ "$(env -u DOS_DRIVE_C "$BIN/exminst" --version </dev/null)" = "exminst 1.1" ] ||
    fail "exminst --version"
"$BIN/zorbel" frobnicate </dev/null >out.txt 2>err.txt
[ $? -eq 2 ] || fail "an unknown command did not exit 2"
[ "$(cat err.txt)" = "zorbel: frobnicate: no such command (zorbel --help lists them)" ] ||
    fail "unknown command said: $(cat err.txt)"
echo "PASS: manual pages and --help"
