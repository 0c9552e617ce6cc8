#!/bin/bash
# One Record flow on a real terminal: begin an entry today, complete it in a later pass,
# and find the completed CR LF line in the log on disk.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"

tmux_work_folder 'PROJECT=ABC\nOWNER=Tester\n'

# tmux_wait_file PATTERN: polls the log until a line matches the extended regex.
log_matches() { [ -f ZBDATA.ABC ] && tr -d '\r' <ZBDATA.ABC | grep -qE -- "$1"; }
tmux_wait_file() {
    tmux_until "$TMUX_TIMEOUT" log_matches "$1" ||
        tmux_fail "no log line matching $1; the log: $(od -c ZBDATA.ABC 2>/dev/null | head -20)"
}

today=$(date +%d/%m/%Y)
tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record"

# Record, today in the picker (its day blinks), Enter on the start field: the work period begins.
tmux_keys r
tmux_wait_blinking "$(date +%-d)"
tmux_keys Enter
tmux_wait_match "Start +[0-9][0-9]\.[0-9][0-9]"
tmux_keys Enter
tmux_wait_file "^$today	[0-9][0-9]\.[0-9][0-9]	00\.00		$"
start=$(tr -d '\r' <ZBDATA.ABC | sed -n 2p | cut -f2)

# Later: Record again; the incomplete entry opens at Pause; Down to End, four steps on.
tmux_keys r
tmux_wait_blinking "$(date +%-d)"
tmux_keys Enter
tmux_wait_for "Start     $start"
tmux_keys Down
tmux_wait_match "End +[0-9][0-9]\.[0-9][0-9]"
tmux_keys Right Right Right Right Enter
tmux_wait_file "^$today	$start	00\.00	[0-9][0-9]\.[0-9][0-9]	$"
tmux_keys q
tmux_expect_exit 0

# The log on disk: header and the completed entry, each closed by CR LF; one hour later.
hours=$((10#${start%%.*})) fraction=${start##*.}
end=$(printf '%02d.%s' $(((hours + 1) % 24)) "$fraction")
expected=$(printf 'Zorbel v1.5 - ABC - Tester\r\n%s\t%s\t00.00\t%s\t\r\n' "$today" "$start" "$end")
actual=$(cat ZBDATA.ABC)
[ "$actual" = "$expected" ] || tmux_fail "log is $(od -c ZBDATA.ABC | head -10)"
echo "PASS: record flow"
