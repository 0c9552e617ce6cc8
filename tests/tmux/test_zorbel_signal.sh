#!/bin/bash
# A terminal closed or a kill in the middle of a pass: the terminal comes back, the log
# is exactly as it was and the pass leaves no work file.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'

# A log whose entry of today stops the Record pass at its question, halfway through.
today=$(date +%d/%m/%Y)
{
    printf 'Zorbel v1.5 - ABC - Tester\r\n'
    for i in $(seq 1 500); do printf '01/02/2020\t08.00\t00.00\t09.00\tEarlier %s\r\n' "$i"; done
    printf '%s\t08.00\t00.00\t09.00\tToday\r\n' "$today"
    for i in $(seq 1 500); do printf '01/03/2020\t08.00\t00.00\t09.00\tLater %s\r\n' "$i"; done
} >ZBDATA.ABC
cp ZBDATA.ABC before.ABC

for signal in TERM HUP INT; do
    tmux_cleanup
    printf 'before zorbel\n' >banner.txt
    tmux_start 80 25 bash -c 'cat banner.txt; exec "$0"' "$BIN/zorbel"
    tmux_wait_for "Record"
    tmux_keys r
    tmux_wait_blinking "$(date +%-d)"
    tmux_keys Enter
    tmux_wait_for "Edit record"
    [ -e ZBDATA.bak ] || tmux_fail "SIG$signal: the pass has no work file to leave"
    tmux_signal "$signal"
    case $signal in TERM) status=143 ;; HUP) status=129 ;; INT) status=130 ;; esac
    tmux_expect_exit "$status"
    screen=$(tmux_screen)
    grep -qF "before zorbel" <<<"$screen" || tmux_fail "SIG$signal: the previous screen did not come back"
    grep -qF "Edit record" <<<"$screen" && tmux_fail "SIG$signal: zorbel's screen is still shown"
    cmp -s before.ABC ZBDATA.ABC || tmux_fail "SIG$signal: the log changed"
    [ -e ZBDATA.bak ] && tmux_fail "SIG$signal: the work file was left behind"
done
echo "PASS: zorbel signals"
