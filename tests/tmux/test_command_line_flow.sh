#!/bin/bash
# zorbel start and zorbel stop from the shell, then the full-screen program: the running
# period on the main screen while it runs, and afterwards the entry found by Record and
# counted by Total. The minute granularity lets one minute of waiting make a period.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"

work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'PROJECT=CLI\nOWNER=Tester\nTIME_FORM=HH:MM\nGRANULARITY=1\n' >ZORBEL.CFG
export ZORBEL="$work/ZORBEL.CFG"

# Not in the last seconds of a day's minute, so that start and the screen agree.
while [ "$(date +%S)" -ge 55 ]; do sleep 0.5; done
started=$("$BIN/zorbel" start "CLI work" </dev/null) || tmux_fail "zorbel start: exit $?"
start=${started##* }
[ "$started" = "CLI running since $start" ] || tmux_fail "zorbel start said: $started"

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record"
tmux_wait_for "Running since $start"
tmux_keys q
tmux_expect_exit 0
tmux_cleanup

minute=$(date +%H:%M)
while [ "$(date +%H:%M)" = "$minute" ]; do sleep 0.2; done
stopped=$("$BIN/zorbel" stop </dev/null) || tmux_fail "zorbel stop: exit $?"
case "$stopped" in "CLI stopped: $start-"*) ;; *) tmux_fail "zorbel stop said: $stopped" ;; esac
"$BIN/zorbel" status </dev/null >/dev/null && tmux_fail "status after stop still says running"

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record"
tmux_wait_gone "Running since"
# Total of this month: the one entry, its minutes as hundredths of an hour.
tmux_keys t
tmux_wait_for "Find"
tmux_keys Enter
deadline=$(($(date +%s) + TMUX_TIMEOUT))
until tmux_screen | grep -qF "Total Hours"; do
    [ "$(date +%s)" -le "$deadline" ] || tmux_fail "no bill summary; the log: $(cat -A ZBDATA.CLI)"
    sleep 0.05
done
tmux_wait_for "1 Day(s)"
tmux_keys Escape
tmux_wait_for "Record"
# Record today: the entry is shown with its start and description.
tmux_keys r
sleep 0.3
tmux_keys Enter
tmux_wait_for "Edit record"
tmux_wait_for "$start"
tmux_wait_for "CLI work"
tmux_keys n
tmux_wait_for "Create another entry"
tmux_keys n
tmux_wait_for "Record"
tmux_keys q
tmux_expect_exit 0
echo "PASS: command line flow"
