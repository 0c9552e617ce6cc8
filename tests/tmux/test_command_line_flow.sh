#!/bin/bash
# zorbel start and zorbel stop from the shell, then the full-screen program: the running
# period on the main screen while it runs, and afterwards the entry found by Record and
# counted by Total. The hour of work between start and stop is made in the log, not waited
# for: the start is moved an hour back before the stop, or, in the first hour of the day,
# the end an hour past the start after it.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"

tmux_work_folder 'PROJECT=CLI\nOWNER=Tester\nTIME_FORM=HH:MM\nGRANULARITY=1\n'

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

hour=$((10#${start%%:*}))
if [ "$hour" -ge 1 ]; then
    earlier=$(printf '%02d:%s' $((hour - 1)) "${start#*:}")
    sed -i "s/	$start	/	$earlier	/" ZBDATA.CLI
    grep -q "	$earlier	" ZBDATA.CLI || tmux_fail "the start was not moved: $(cat -A ZBDATA.CLI)"
    start=$earlier
fi
stopped=$("$BIN/zorbel" stop </dev/null) || tmux_fail "zorbel stop: exit $?"
case "$stopped" in "CLI stopped: $start-"*) ;; *) tmux_fail "zorbel stop said: $stopped" ;; esac
if [ "$hour" -eq 0 ]; then
    later=$(printf '01:%s' "${start#*:}")
    sed -i "s/^\([^	]*	$start	[^	]*	\)[^	]*	/\1$later	/" ZBDATA.CLI
    grep -q "	$later	" ZBDATA.CLI || tmux_fail "the end was not moved: $(cat -A ZBDATA.CLI)"
fi
"$BIN/zorbel" status </dev/null >/dev/null && tmux_fail "status after stop still says running"

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record"
tmux_wait_gone "Running since"
# Total of this month: the one entry, its minutes as hundredths of an hour.
tmux_keys t
tmux_wait_for "Find"
tmux_keys Enter
tmux_poll "$TMUX_TIMEOUT" "no bill summary; the log: $(cat -A ZBDATA.CLI)" tmux_shows "Total Hours"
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
