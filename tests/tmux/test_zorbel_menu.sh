#!/bin/bash
# zorbel's main menu on a real terminal: Help and back by Esc, the running clock, and an idle
# wait that costs no CPU.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
# The clock's columns are counted in characters: the frame's box characters are several bytes.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'PROJECT=ABC\r\nOWNER=Tester\r\n' >ZORBEL.CFG
export ZORBEL="$work/ZORBEL.CFG"

# The clock stands at text row 0, columns 26-33: row 8, columns 47-54 of an 80x25 terminal.
clock_text() {
    local line
    line=$(tmux_screen | sed -n 8p)
    printf '%s' "${line:46:8}"
}

# seconds_of HH:MM:SS: seconds since midnight, or fails on anything else.
seconds_of() {
    [[ "$1" =~ ^([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9])$ ]] || return 1
    echo $((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
}

# expect_clock_step BEFORE AFTER LOW HIGH: AFTER is LOW to HIGH seconds later (across midnight too).
expect_clock_step() {
    local before after
    before=$(seconds_of "$1") && after=$(seconds_of "$2") ||
        tmux_fail "the clock shows \"$1\" then \"$2\""
    local step=$(((after - before + 86400) % 86400))
    [ "$step" -ge "$3" ] && [ "$step" -le "$4" ] ||
        tmux_fail "the clock went from $1 to $2, expected $3-$4 s later"
}

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record  Total  Search"
tmux_wait_for "Zorbel v1.5"
# The clock is drawn last, by the keyboard wait of the menu.
deadline=$(($(date +%s) + TMUX_TIMEOUT))
until seconds_of "$(clock_text)" >/dev/null; do
    [ "$(date +%s)" -le "$deadline" ] || tmux_fail "no clock at row 8, columns 47-54"
    sleep 0.05
done

# The clock shows the local time and runs on while the menu waits.
first=$(clock_text)
now=$(date +%H:%M:%S)
expect_clock_step "$first" "$now" 0 2
sleep 2.5
second=$(clock_text)
expect_clock_step "$first" "$second" 2 4

# Waiting at the main menu uses under 2% of one core.
pid=$(tmux_program_pid)
[ -n "$pid" ] || tmux_fail "zorbel is not running"
ticks_per_second=$(getconf CLK_TCK)
tmux_expect_idle "$pid" 10 $((10 * ticks_per_second * 2 / 100))
third=$(clock_text)
expect_clock_step "$second" "$third" 9 12

# h chooses Help: the Subject prompt of the help viewer; Esc there goes back to the main menu.
tmux_keys h
tmux_wait_for "Subject"
tmux_wait_gone "Project   ABC"
tmux_keys Escape
tmux_wait_gone "Subject"
# The redrawn main screen: the project line that the prompt's box covered is whole again.
tmux_wait_for "Project   ABC"
tmux_wait_for "Record  Total  Search"
tmux_wait_for "Zorbel v1.5"
tmux_screen | grep -qF "[exit" && tmux_fail "Esc at the Subject prompt ended the program"

# Still the main menu: its Esc ends the program.
tmux_keys Escape
tmux_expect_exit 0
echo "PASS: zorbel menu"
