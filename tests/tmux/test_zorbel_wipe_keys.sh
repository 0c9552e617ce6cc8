#!/bin/bash
# Keys typed while the screen wipes after a bill summary: the wipe ends at once, the main menu
# is shown, and then every key acts on it.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'
printf 'Zorbel v1.5 - ABC - Tester\r\n%s\t08.00\t00.00\t10.00\tWork\r\n' "$(date +%d/%m/%Y)" >ZBDATA.ABC

# The menu item shown highlighted (black on white) on the first menu row, or nothing.
highlighted_item() {
    tmux_screen_styled | sed -n 5p | sed -n 's/.*\x1b\[30m\x1b\[47m\([A-Za-z]*\).*/\1/p'
}

tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Record  Total  Search"
tmux_keys t
tmux_wait_for "Find"
tmux_keys Enter
tmux_wait_for "Bill  Return"
[ "$(highlighted_item)" = "Bill" ] || tmux_fail "the bill summary's menu is not on Bill"

# menu_reached_delete: whether the main menu stands on Delete; fails the test when the menu
# moved before the main screen was behind it, or stands on an item the keys never reach.
menu_reached_delete() {
    local item screen
    item=$(highlighted_item)
    screen=$(tmux_screen)
    # Bill or Return: still the summary's own menu, which r has moved to Return.
    [ -n "$item" ] && [ "$item" != "Bill" ] && [ "$item" != "Return" ] || return 1
    # The menu moves only once the main screen stands behind it.
    grep -qF "Zorbel v1.5" <<<"$screen" && grep -qF "Project   ABC" <<<"$screen" ||
        tmux_fail "the menu moved to $item before the main screen was shown"
    [ "$item" = "Delete" ] && return 0
    [ "$item" = "Search" ] || [ "$item" = "Total" ] || tmux_fail "the menu stands on $item"
    return 1
}

# Return, and at once two steps to the right: the two wipes together last about 1.8 s.
tmux_keys r Right Right
tmux_poll 1.2 "the keys typed during the wipe had not acted" menu_reached_delete

# Nothing else was taken: the main menu still waits, and Enter runs Delete's date picker.
tmux_keys Enter
tmux_wait_for "Mo Tu We"
tmux_keys Escape
tmux_wait_for "Record  Total  Search"
[ "$(highlighted_item)" = "Delete" ] || tmux_fail "the menu came back on $(highlighted_item)"
tmux_keys Escape
tmux_expect_exit 0
echo "PASS: zorbel keys during the wipe"
