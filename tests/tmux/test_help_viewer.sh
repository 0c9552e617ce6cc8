#!/bin/bash
# The help viewer on a real terminal: a subject from the shipped help file, the next
# topic that holds it, and back to the main menu.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'
[ -f "$BIN/ZORBEL.HLP" ] || tmux_fail "no help file beside $BIN/zorbel"

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record"
tmux_keys h
tmux_wait_for "Subject"
tmux_type "wage"
tmux_keys Enter
tmux_wait_for "WAGE, VAT and PREFIX settings"
tmux_wait_for "WAGE=45.50   hourly rate"
tmux_wait_for "Topic  Next occurence  Return"

# Next occurence is offered first: Enter shows the next topic that holds the word.
tmux_keys Enter
tmux_wait_for "PERIOD - rate lines end a period"
tmux_wait_gone "WAGE, VAT and PREFIX settings"

# Return: the help is gone and the main menu is back.
tmux_keys r
tmux_wait_for "Record  Total  Search"
tmux_wait_gone "PERIOD - rate lines"
tmux_wait_for "Zorbel v1.5"
tmux_keys q
tmux_expect_exit 0
echo "PASS: help viewer"
