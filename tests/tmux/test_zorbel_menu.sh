#!/bin/bash
# zorbel's main menu on a real terminal: Help and back by Esc, the running clock, and an idle
# wait that costs no CPU.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
# The clock's columns are counted in characters: the frame's box characters are several bytes.
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'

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

# expect_clock_on_time: the clock shows the system's local time, at most 3 s behind it (it is
# drawn once a second, and a loaded machine may run the program late) or 1 s ahead.
expect_clock_on_time() {
    local shown now at
    shown=$(clock_text)
    now=$(date +%H:%M:%S)
    at=$(seconds_of "$shown") || tmux_fail "the clock shows \"$shown\" at $now"
    local lag=$((($(seconds_of "$now") - at + 86400 + 1) % 86400 - 1))
    [ "$lag" -le 3 ] || tmux_fail "the clock shows \"$shown\" at $now"
}

# expect_clock_running: the clock moves on from what it shows now, within 4 s.
clock_moved_from() {
    local shown
    shown=$(clock_text)
    [ "$shown" != "$1" ] && seconds_of "$shown" >/dev/null
}
expect_clock_running() {
    local shown
    shown=$(clock_text)
    tmux_poll 4 "the clock stayed at $shown" clock_moved_from "$shown"
    expect_clock_on_time
}

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record  Total  Search"
tmux_wait_for "Zorbel v1.5"
# The clock is drawn last, by the keyboard wait of the menu.
clock_shown() { seconds_of "$(clock_text)" >/dev/null; }
tmux_poll "$TMUX_TIMEOUT" "no clock at row 8, columns 47-54" clock_shown

# The clock shows the local time and runs on while the menu waits.
expect_clock_on_time
expect_clock_running

# Waiting at the main menu uses under 2% of one core, and the clock keeps the time meanwhile.
pid=$(tmux_program_pid)
[ -n "$pid" ] || tmux_fail "zorbel is not running"
ticks_per_second=$(getconf CLK_TCK)
tmux_expect_idle "$pid" 3 $((3 * ticks_per_second * 2 / 100))
expect_clock_running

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
