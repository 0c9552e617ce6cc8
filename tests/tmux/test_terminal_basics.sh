#!/bin/bash
# The host layer on a real terminal, seen through exminst: drawing, keys, an idle wait,
# restoring the terminal on SIGTERM, and refusing to run without a terminal.
set -u
BIN="$1"
SOURCE="$2"
. "$SOURCE/tests/tmux/lib.sh"
[ -x "$BIN/exminst" ] || { echo "no exminst in $BIN" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/C/_DAT"
export DOS_DRIVE_C="$WORK/C"
unset DOS_DRIVE_A

# Without a terminal: one line on standard error and a nonzero status, nothing drawn.
output=$("$BIN/exminst" </dev/null 2>"$WORK/stderr")
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: exminst without a terminal exited 0" >&2; exit 1; }
[ -z "$output" ] || { echo "FAIL: exminst drew without a terminal: $output" >&2; exit 1; }
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || { echo "FAIL: expected one error line" >&2; cat "$WORK/stderr" >&2; exit 1; }

# Waiting for a key costs no CPU.
cd "$WORK"
tmux_start 80 25 "$BIN/exminst"
tmux_wait_for "Press any key to continue..."
pid=$(tmux_program_pid)
[ -n "$pid" ] || tmux_fail "exminst is not running"
tmux_expect_idle "$pid" 2 5

# SIGTERM from outside restores the terminal and ends with 128 + 15.
tmux_signal TERM
tmux_expect_exit 143
tmux_screen | grep -qF "Press any key" && tmux_fail "the program's screen stayed after SIGTERM"

# A resize keeps the picture, and Ctrl-C reaches the program as Ctrl-Break, not as SIGINT.
tmux_cleanup
mkdir -p "$WORK/C/APPS"
: >"$WORK/C/APPS/CALC.EXM"
tmux_start 80 25 "$BIN/exminst"
tmux_wait_for "Press any key to continue..."
tmux_resize 60 20
tmux_wait_for "Press any key to continue..."
tmux_keys Enter
tmux_wait_for "Hotkey:"
tmux_keys M-a
tmux_wait_for "Hotkey: 1E00"
tmux_keys C-c
tmux_expect_exit 0
echo "terminal basics: ok"
