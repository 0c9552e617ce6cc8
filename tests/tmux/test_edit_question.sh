#!/bin/bash
# zorbel edit on a real terminal: an edit that leaves a line the log cannot count is named
# and asked about; n keeps the log as it was (and the edit aside), y puts the edit in place,
# and undo takes it back. An interrupt while the editor runs is the editor's.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"

tmux_work_folder 'PROJECT=ACM\r\nOWNER=Acme\r\nTIME_FORM=HH:MM\r\n'
printf 'Zorbel v1.5 - ACM - Acme\r\n22/12/2026\t10:00\t00:00\t11:00\tCalls\r\n' >ZBDATA.ACM
cp ZBDATA.ACM ../before.$$
trap 'tmux_cleanup; rm -rf "$work" "../before.$$"' EXIT
# The editor: one minutes digit, which no time has.
printf '#!/bin/sh\nsed -i "s/10:00/10:5/" "$1"\n' >break.sh
chmod +x break.sh

tmux_start 100 10 env EDITOR="$work/break.sh" "$BIN/zorbel" edit
tmux_wait_for "ACM line 2: a time that cannot be read, not counted"
tmux_wait_for "Keep the edit with 1 named line? [y/N]"
tmux_keys n Enter
tmux_expect_exit 1
tmux_shows "lines named: the log is unchanged (the edit is kept in" || tmux_fail "no refusal said"
cmp -s ZBDATA.ACM "../before.$$" || tmux_fail "the log changed after n: $(cat -A ZBDATA.ACM)"
[ -e "~ZBEDIT.tmp" ] || tmux_fail "the refused edit was not kept"
tmux_cleanup

tmux_start 100 10 env EDITOR="$work/break.sh" "$BIN/zorbel" edit
tmux_wait_for "Keep the edit with 1 named line? [y/N]"
tmux_keys y Enter
tmux_expect_exit 0
tmux_shows "ACM: the edit is in the log (zorbel undo takes it back)" || tmux_fail "no edit said"
grep -q $'\t10:5\t' ZBDATA.ACM || tmux_fail "the edit is not in the log: $(cat -A ZBDATA.ACM)"
[ ! -e "~ZBEDIT.tmp" ] || tmux_fail "the copy was left behind"
tmux_cleanup

"$BIN/zorbel" undo </dev/null >undo.out || tmux_fail "undo: exit $?"
cmp -s ZBDATA.ACM "../before.$$" || tmux_fail "undo did not put the log back: $(cat -A ZBDATA.ACM)"

# An editor interrupted as by Ctrl-C (here one that waits, then ends with 130): zorbel waits
# for it, is not ended by the signal, and leaves the log as it was.
printf '#!/bin/sh\ntrap "exit 130" INT\necho editing\nwhile :; do sleep 0.05; done\n' >wait.sh
chmod +x wait.sh
tmux_start 100 10 env EDITOR="$work/wait.sh" "$BIN/zorbel" edit
tmux_wait_for "editing"
# The interrupt a Ctrl-C sends to the terminal's foreground group, to zorbel and its editor:
# the pane's own shell, in the same group when it is one without job control, is spared.
zorbel_pid=$(tmux_program_pid)
editor_pid=$(pgrep -P "$zorbel_pid" | head -1)
[ -n "$editor_pid" ] || tmux_fail "no editor below zorbel ($zorbel_pid)"
kill -INT "$zorbel_pid" "$editor_pid"
tmux_expect_exit 1
tmux_shows "the editor ($work/wait.sh) ended with status 130: the log is unchanged" ||
    tmux_fail "the editor's end was not said"
cmp -s ZBDATA.ACM "../before.$$" || tmux_fail "the log changed after Ctrl-C"
echo "PASS: edit asks on a terminal"
