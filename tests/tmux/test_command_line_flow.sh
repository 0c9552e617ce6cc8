#!/bin/bash
# zorbel start and zorbel stop from the shell, then the full-screen program: the running
# period on the main screen while it runs, and afterwards the entry found by Record and
# counted by Total. The time that passes between start and stop is made by moving the
# start back in the log, as the entry form would have it after an hour of work.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"

tmux_work_folder 'PROJECT=CLI\nOWNER=Tester\nTIME_FORM=HH:MM\nGRANULARITY=1\n'

# Not in the last seconds of a day's minute, so that start and the screen agree.
while [ "$(date +%S)" -ge 55 ]; do sleep 0.5; done
said=$("$BIN/zorbel" start "CLI work" </dev/null) || tmux_fail "zorbel start: exit $?"
# The first start begins the log, and says where.
[ "${said%%$'\n'*}" = "New log $(pwd -P)/ZBDATA.CLI" ] || tmux_fail "zorbel start said: $said"
started=${said##*$'\n'}
start=${started##* }
[ "$started" = "CLI running since $start" ] || tmux_fail "zorbel start said: $started"

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record"
tmux_wait_for "Running since $start"
tmux_keys q
tmux_expect_exit 0
tmux_cleanup

# An hour earlier, or midnight in the first hour of the day (a minute's wait at 00:00).
hour=$((10#${start%%:*}))
if [ "$hour" -ge 1 ]; then
    earlier=$(printf '%02d:%s' $((hour - 1)) "${start#*:}")
else
    earlier="00:00"
    while [ "$(date +%H:%M)" = "00:00" ]; do sleep 0.2; done
fi
sed -i "s/	$start	/	$earlier	/" ZBDATA.CLI
grep -q "	$earlier	" ZBDATA.CLI || tmux_fail "the start was not moved: $(cat -A ZBDATA.CLI)"
start=$earlier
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
tmux_wait_blinking "$(date +%-d)"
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
