#!/bin/bash
# A long exminst scan on a real terminal: SIGTERM and SIGHUP end it within a second with
# the terminal restored, Ctrl-Break ends it with the banner.
set -u
BIN=$(cd "$1" && pwd)
SOURCE="$2"
. "$SOURCE/tests/tmux/lib.sh"
export LC_ALL=C.UTF-8

WORK=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Folders in lower case, as copied from a DOS disk: each is looked up regardless of case,
# which makes the scan of a wide drive take seconds. The application is met at its end.
mkdir -p "$WORK/C/_DAT" "$WORK"/C/d{0000..1999}
: >"$WORK/C/_DAT/LAST.EXM"
export DOS_DRIVE_C="$WORK/C"
export DOS_DRIVE_A="$WORK/no-card"
cd "$WORK"

# The program is busy scanning: its CPU time grows, and no prompt has shown.
cpu_grew_from() {
    local now
    now=$(tmux_cpu_ticks "$1") || tmux_fail "exminst ended before its scan"
    [ "$now" -gt "$2" ]
}
wait_until_scanning() {
    local pid="$1" first
    first=$(tmux_cpu_ticks "$pid") || tmux_fail "exminst ended before its scan"
    tmux_poll 2 "exminst does not seem to scan: no CPU used" cpu_grew_from "$pid" "$first"
    tmux_screen | grep -qF "Hotkey:" && tmux_fail "the scan ended too soon for the test"
}

start_scan() {
    tmux_cleanup
    printf 'before exminst\n' >banner.txt
    tmux_start 80 25 bash -c 'cat banner.txt; exec "$0"' "$BIN/exminst"
    tmux_wait_for "Press any key to continue..."
    tmux_keys Space
    wait_until_scanning "$(tmux_program_pid)"
}

for signal in TERM HUP; do
    start_scan
    tmux_signal "$signal"
    case $signal in TERM) status=143 ;; HUP) status=129 ;; esac
    tmux_wait_for "[exit $status]" 1
    screen=$(tmux_screen)
    grep -qF "before exminst" <<<"$screen" || tmux_fail "SIG$signal: the previous screen did not come back"
done

start_scan
tmux_keys C-c
tmux_wait_for "[exit 0]" 1
[ ! -e "$WORK/C/_DAT/APNAME.LST" ] || fail "Ctrl-Break during the scan wrote a list"
echo "PASS: exminst scan signals"
