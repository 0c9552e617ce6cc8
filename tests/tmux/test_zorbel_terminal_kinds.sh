#!/bin/bash
# zorbel on terminals of other sizes and kinds: a resize gives the picture of a fresh start at
# the new size, keys wait while the terminal is too small, a terminal that cannot place the
# cursor is refused, overwrite mode shows a block cursor, and without colours the emphases differ.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'

# The screen with its attributes, the running clock masked.
picture() {
    tmux_cmd capture-pane -p -e -N -t "$TMUX_SESSION" |
        sed 's/[0-2][0-9]:[0-5][0-9]:[0-5][0-9]/##:##:##/'
}

# wait_for_picture FILE WHAT: polls until the screen equals the picture in FILE.
picture_is() { picture >now.txt && cmp -s now.txt "$1"; }
wait_for_picture() {
    tmux_until "$TMUX_TIMEOUT" picture_is "$1" && return 0
    diff "$1" now.txt | cat -v >&2
    tmux_fail "$2: the screen differs from a fresh start (diff above)"
}

# A fresh start at each size, once the clock shows: the first picture is complete then.
for size in 80x25 45x16 40x16; do
    tmux_cleanup
    tmux_start "${size%x*}" "${size#*x}" "$BIN/zorbel"
    tmux_wait_for "Project   ABC"
    tmux_wait_for ":"
    picture >"fresh-$size.txt"
    # The Find editor open: the program waits for a key without the clock.
    tmux_keys s
    tmux_wait_for "Find"
    picture >"fresh-$size-find.txt"
done
grep -qF "┌" fresh-80x25.txt || tmux_fail "no frame at a fresh start on 80x25"
grep -qF "┌" fresh-45x16.txt && tmux_fail "a frame at a fresh start on 45x16"

# One session through the sizes, back to the first.
tmux_cleanup
tmux_start 80 25 "$BIN/zorbel"
wait_for_picture fresh-80x25.txt "started on 80x25"
for size in 45x16 40x16 80x25; do
    tmux_resize "${size%x*}" "${size#*x}"
    wait_for_picture "fresh-$size.txt" "resized to $size"
done

# Too small: keys are not taken (Esc would quit unseen); large enough again, the main menu
# waits as before. Ctrl-C still ends the program while the notice shows.
tmux_resize 39 15
tmux_wait_for "40 x 16"
tmux_keys Escape q
tmux_resize 80 25
wait_for_picture fresh-80x25.txt "Esc and q while too small"
tmux_keys s
wait_for_picture fresh-80x25-find.txt "the Find editor on 80x25"
tmux_resize 45 16
wait_for_picture fresh-45x16-find.txt "resized to 45x16 in the Find editor"
tmux_resize 30 10
tmux_wait_for "40 x 16"
tmux_keys C-c
tmux_expect_exit 130

# A terminal without cursor addressing: one line on stderr naming TERM, a nonzero status.
tmux_cleanup
tmux_start 80 25 sh -c 'TERM=dumb "$0" 2>stderr.txt' "$BIN/zorbel"
tmux_wait_for "[exit"
tmux_screen | grep -qF "[exit 0]" && tmux_fail "TERM=dumb was accepted"
[ "$(wc -l <stderr.txt)" -eq 1 ] && grep -qF "TERM=dumb" stderr.txt ||
    tmux_fail "stderr was: $(cat stderr.txt)"

# xterm's own cursor styles: the underline for insert, the block once Ins switches to overwrite.
tmux_cleanup
tmux_start 80 25 "$BIN/zorbel"
tmux_wait_for "Project   ABC"
tmux_cmd pipe-pane -t "$TMUX_SESSION" "cat >>$work/output.log"
tmux_keys s
tmux_wait_for "Find"
tmux_keys IC
both_cursor_styles() { grep -qaF $'\e[4 q' output.log && grep -qaF $'\e[2 q' output.log; }
tmux_until "$TMUX_TIMEOUT" both_cursor_styles ||
    tmux_fail "no DECSCUSR styles: $(cat -v output.log | tail -c 300)"
[ "$(grep -aoE $'\e\\[[24] q' output.log | tail -1)" = $'\e[2 q' ] ||
    tmux_fail "the last style is not the block: $(grep -aoE $'\e\\[[24] q' output.log | cat -v)"
tmux_keys Escape
tmux_wait_gone "Find"
tmux_keys q
tmux_expect_exit 0

# No colours, NORMAL with a background: the title bar is reverse, the calendar plain, and the
# date picker's day reverse (and blinking) among plain days.
tmux_cleanup
printf 'NORMAL=0x17\r\nHILITE=0x70\r\n' >MONO.CFG
cat ZORBEL.CFG >>MONO.CFG
ZORBEL="$work/MONO.CFG" tmux_start 40 16 sh -c 'TERM=vt100 "$0"' "$BIN/zorbel"
tmux_wait_for "Project   ABC"
# reverse_cells: "row col reverse blink char" per cell, from the SGR stream of the capture.
reverse_cells() {
    tmux_cmd capture-pane -p -e -N -t "$TMUX_SESSION" | perl -CS -ne '
        BEGIN { ($rev, $blink, $row) = (0, 0, 0) }
        chomp; $row++; my $col = 0;
        while (length) {
            if (s/^\e\[([0-9;]*)m//) {
                for my $p (length $1 ? split(/;/, $1) : (0)) {
                    if ($p == 0) { ($rev, $blink) = (0, 0) } elsif ($p == 7) { $rev = 1 }
                    elsif ($p == 27) { $rev = 0 } elsif ($p == 5) { $blink = 1 }
                    elsif ($p == 25) { $blink = 0 }
                }
            } elsif (s/^\e[^A-Za-z]*[A-Za-z]//) { }
            else { s/^(.)//s; $col++; print "$row $col $rev $blink $1\n" }
        }'
}
reverse_cells >mono.txt
grep -q '^16 1 1 0 Z$' mono.txt || tmux_fail "title bar not reverse: $(grep '^16 ' mono.txt | head -3)"
grep -q '^2 1 0 0 r$' mono.txt || tmux_fail "menu not plain: $(grep '^2 ' mono.txt | head -3)"
tmux_keys r
day=$((10#$(date +%d)))
day_reverse_and_blinking() {
    reverse_cells | awk -v d="$day" '$1 >= 6 && $1 <= 11 && $3 == 1 && $4 == 1 { s = s $5 }
                                     END { exit !(s + 0 == d) }'
}
tmux_poll "$TMUX_TIMEOUT" "the picked day $day is not reverse and blinking" day_reverse_and_blinking
tmux_keys Escape
tmux_wait_for "Record"
tmux_keys q
tmux_expect_exit 0
echo "PASS: zorbel on other terminals"
