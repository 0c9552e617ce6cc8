#!/bin/bash
# One whole exminst run over a small drive C: on a real terminal: an application installed
# under its hotkey, a skipped file, an unreadable folder on standard error, the refusal
# without DOS_DRIVE_C.
set -u
BIN=$(cd "$1" && pwd)
SOURCE="$2"
. "$SOURCE/tests/tmux/lib.sh"
[ -x "$BIN/exminst" ] || { echo "no exminst in $BIN" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Without DOS_DRIVE_C: one line that says what to set, a nonzero status, nothing touched.
env -u DOS_DRIVE_C "$BIN/exminst" </dev/null >"$WORK/stdout" 2>"$WORK/stderr"
[ $? -ne 0 ] || fail "exminst without DOS_DRIVE_C exited 0"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] && grep -qF DOS_DRIVE_C "$WORK/stderr" ||
    fail "expected one line naming DOS_DRIVE_C, got: $(cat "$WORK/stderr")"
[ ! -s "$WORK/stdout" ] || fail "exminst wrote to stdout without DOS_DRIVE_C"

# Drive C: with the data folder, an application in it, one elsewhere and a lower-case
# one as a DOS disk copied to the host may hold; drive A: absent.
mkdir -p "$WORK/C/_DAT" "$WORK/C/GAMES"
: >"$WORK/C/_DAT/CALC.EXM"
: >"$WORK/C/GAMES/chess.exm"
printf 'C:\\_DAT\\CALC.EXM,2000,old calculator\r\nC:\\OTHER.EXM,0000,other\r\n' \
    >"$WORK/C/_DAT/APNAME.LST"
export DOS_DRIVE_C="$WORK/C"
export DOS_DRIVE_A="$WORK/no-card"
cd "$WORK"

tmux_start 60 20 sh -c "\"\$0\" 2>\"$WORK/run-stderr\"" "$BIN/exminst"
tmux_wait_for "Press any key to continue..."
tmux_screen | grep -qF "v1.1" || tmux_fail "no title with the version"
tmux_keys Space

# The search is depth first in name order: C:\GAMES comes before C:\_DAT.
tmux_wait_for "to activate  C:\\GAMES\\CHESS.EXM"
tmux_keys Escape
tmux_wait_for "to activate  C:\\_DAT\\CALC.EXM"
tmux_keys F1
tmux_wait_for "Hotkey: 3B00"
tmux_keys M-a
tmux_wait_for "Hotkey: 1E00"
tmux_keys Enter
tmux_wait_for "1E00 will activate C:\\_DAT\\CALC.EXM"
tmux_wait_for "Enter a descriptive name for C:\\_DAT\\CALC.EXM"
tmux_type "Pocket calculatrx"
tmux_keys BSpace Left o End
tmux_wait_for "Pocket calculator"
tmux_keys Enter
tmux_expect_exit 0

expected=$(printf 'C:\\_DAT\\CALC.EXM,1E00,Pocket calculator\r\nC:\\OTHER.EXM,0000,other\r\n')
[ "$(cat "$WORK/C/_DAT/APNAME.LST")" = "$expected" ] ||
    fail "APNAME.LST holds: $(od -c "$WORK/C/_DAT/APNAME.LST")"
[ ! -e "$WORK/C/_DAT/APNAME.BAK" ] || fail "APNAME.BAK survived the update"

# Ctrl-Break at the hotkey prompt ends the run with status 0 and writes nothing.
tmux_cleanup
cp "$WORK/C/_DAT/APNAME.LST" "$WORK/list-before"
tmux_start 60 20 "$BIN/exminst"
tmux_wait_for "Press any key to continue..."
tmux_keys Enter
tmux_wait_for "Hotkey:"
tmux_keys M-a
tmux_wait_for "Hotkey: 1E00"
tmux_keys C-c
tmux_expect_exit 0
cmp -s "$WORK/list-before" "$WORK/C/_DAT/APNAME.LST" || fail "Ctrl-Break changed APNAME.LST"

# An empty drive is reported on standard error once the terminal is back.
tmux_cleanup
mkdir -p "$WORK/EMPTY"
DOS_DRIVE_C="$WORK/EMPTY" tmux_start 60 20 sh -c "\"\$0\" 2>\"$WORK/empty-stderr\"" "$BIN/exminst"
tmux_wait_for "Press any key to continue..."
tmux_keys Enter
tmux_expect_exit 0
grep -qF 'Error reading C:\*.*' "$WORK/empty-stderr" ||
    fail "no error for the empty drive: $(cat "$WORK/empty-stderr")"
echo "exminst: ok"
