#!/bin/bash
# zorbel's logical screen on a real terminal: centred with frame and shadow on 80x25, alone
# on 40x16, a notice on a smaller terminal, the terminal restored and LASTPROJECT written at exit.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
# Cells are compared as characters, and tmux hands out box characters only to a UTF-8 client.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT
cd "$work" || exit 1
# LASTPROJECT=9 is out of range, so the last project is active; at exit the line names slot 1.
write_config() {
    printf 'PROJECT=ABC\r\nOWNER=Tester\r\nfree text stays\r\nPROJECT=XYZ\r\nOWNER=Second\r\n' >"$2"
    printf 'LASTPROJECT=%s\r\n' "$1" >>"$2"
}
write_config 9 ZORBEL.CFG
write_config 1 expected.CFG
export ZORBEL="$work/ZORBEL.CFG"

# tmux_cells: the screen as one line per cell, "row col fg bg bold char" (tab-separated, from 1).
# capture-pane emits only the changes of SGR state, so the whole capture is one stream. Colours
# become PC indices 0-15 (90-97 are 8-15), "d" is the terminal default.
tmux_cells() {
    tmux_cmd capture-pane -p -e -N -t "$TMUX_SESSION" | perl -CS -ne '
        BEGIN { ($fg, $bg, $bold, $row) = ("d", "d", 0, 0) }
        sub sgr {
            my @p = length $_[0] ? split(/;/, $_[0]) : (0);
            while (@p) {
                my $p = shift @p;
                if ($p == 0) { ($fg, $bg, $bold) = ("d", "d", 0) }
                elsif ($p == 1) { $bold = 1 } elsif ($p == 22) { $bold = 0 }
                elsif ($p >= 30 && $p <= 37) { $fg = $p - 30 } elsif ($p == 39) { $fg = "d" }
                elsif ($p >= 40 && $p <= 47) { $bg = $p - 40 } elsif ($p == 49) { $bg = "d" }
                elsif ($p >= 90 && $p <= 97) { $fg = $p - 82 }
                elsif ($p >= 100 && $p <= 107) { $bg = $p - 92 }
                elsif ($p == 38 || $p == 48) {
                    my $v = shift(@p) == 5 ? shift(@p) : join(":", splice(@p, 0, 3));
                    if ($p == 38) { $fg = $v } else { $bg = $v }
                }
            }
        }
        chomp; $row++; my $col = 0;
        while (length) {
            if (s/^\e\[([0-9;]*)m//) { sgr($1) }
            elsif (s/^\e[^A-Za-z]*[A-Za-z]//) { }
            else { s/^(.)//s; $col++; print join("\t", $row, $col, $fg, $bg, $bold, $1), "\n" }
        }'
}

# cells_text FILE ROW COLUMN LENGTH: the characters of a run of cells.
cells_text() {
    awk -F'\t' -v r="$2" -v c="$3" -v n="$4" \
        '$1 == r && $2 >= c && $2 < c + n { s = s $6 } END { printf "%s", s }' "$1"
}

# expect_text FILE ROW COLUMN TEXT
expect_text() {
    local got
    got=$(cells_text "$1" "$2" "$3" "${#4}")
    [ "$got" = "$4" ] || tmux_fail "row $2 column $3 holds \"$got\", expected \"$4\""
}

# cells_when_drawn ROW COLUMN: waits for the clock at that cell, the last thing of the first
# picture drawn, then leaves the screen's cells in cells.txt.
clock_in_cells() {
    tmux_cells >cells.txt
    [[ "$(cells_text cells.txt "$1" "$2" 8)" =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]]
}
cells_when_drawn() { tmux_poll "$TMUX_TIMEOUT" "no clock at row $1, column $2" clock_in_cells "$1" "$2"; }

# new_server: ends the session and goes on with a server of its own: a kill-server returns
# before the old server is gone, and a new session on its socket can meet it dying.
new_server() {
    tmux_cleanup
    TMUX_SOCKET="zorbel-test-$$-${RANDOM}-$1"
}

# SHADOW=8 is dark grey on black: bright black, or black made bright by bold on 8 colours.
# Prints "row col" of every cell in that attribute.
dark_grey_cells() {
    awk -F'\t' '($3 == 8 || ($3 == 0 && $5 == 1)) && $4 == 0 { print $1, $2 }' "$1"
}

# The shadow of an 80x25 screen: columns 62-63 of rows 5-21, columns 22-63 of row 22.
shadow_of_80x25() {
    for row in $(seq 5 21); do echo "$row 62" && echo "$row 63"; done
    for column in $(seq 22 63); do echo "22 $column"; done
}

# expect_frame_80x25 FILE: box characters around rows 5-20, columns 21-60.
expect_frame_80x25() {
    local line
    line=$(printf '─%.0s' $(seq 40))
    expect_text "$1" 4 20 "┌${line}┐"
    expect_text "$1" 21 20 "└${line}┘"
    for row in $(seq 5 20); do
        expect_text "$1" "$row" 20 "│"
        expect_text "$1" "$row" 61 "│"
    done
}

# Without a terminal on stdin: one line on stderr, a nonzero status, nothing on stdout.
timeout 10 "$BIN/zorbel" </dev/null >stdout.txt 2>stderr.txt
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || tmux_fail "zorbel without a terminal ended with $status"
[ "$(wc -l <stderr.txt)" -eq 1 ] && [ -s stderr.txt ] || tmux_fail "stderr was: $(cat stderr.txt)"
[ ! -s stdout.txt ] || tmux_fail "zorbel wrote without a terminal: $(od -c stdout.txt | head -5)"

# 80x25 after a line of the shell; the modes of the terminal are noted before and after.
modes='#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}'
shell='echo "shell line before"; stty -g >tty.before; "$0"; s=$?; stty -g >tty.after; exit $s'
tmux_start 80 25 sh -c "$shell" "$BIN/zorbel"
tmux_wait_for "Project   XYZ"
cells_when_drawn 8 47
tmux_screen | grep -qF "shell line before" && tmux_fail "the shell's screen is still in view"
[ "$(tmux_cmd display -p -t "$TMUX_SESSION" "$modes")" = "1 0 1" ] ||
    tmux_fail "while running: alternate screen, cursor, keypad are $(tmux_cmd display -p "$modes")"
expect_frame_80x25 cells.txt
expect_text cells.txt 5 21 "Record  Total  Search  Delete  Project"
expect_text cells.txt 9 44 "Project   XYZ"
expect_text cells.txt 20 21 "Zorbel v1.5"
expect_text cells.txt 20 54 "Second "
# Shadow cells written as characters are visible to capture-pane: the two columns right of
# the frame. (Row 22 is sent as an erase, which capture-pane does not list; see below.)
dark_grey_cells cells.txt | sort >grey.txt
shadow_of_80x25 | sort >shadow.txt
missing=$(grep -v '^22 ' shadow.txt | comm -23 - grey.txt | tr '\n' ',')
[ -z "$missing" ] || tmux_fail "shadow cells not dark grey on black: $missing"
extra=$(comm -13 shadow.txt grey.txt | tr '\n' ',')
[ -z "$extra" ] || tmux_fail "dark grey outside the shadow: $extra"

# Esc at the main menu ends the program: status 0, the shell's screen and modes are back.
tmux_keys Escape
tmux_expect_exit 0
tmux_wait_for "shell line before"
tmux_screen | grep -qF "Record" && tmux_fail "the program's screen stayed"
[ "$(tmux_cmd display -p -t "$TMUX_SESSION" "$modes")" = "0 1 0" ] ||
    tmux_fail "after exit: alternate screen, cursor, keypad are $(tmux_cmd display -p "$modes")"
cmp -s tty.before tty.after || tmux_fail "terminal modes $(cat tty.after), were $(cat tty.before)"
cmp -s expected.CFG ZORBEL.CFG || tmux_fail "configuration now: $(od -c ZORBEL.CFG | head -20)"
[ ! -e '~ZBCFG.tmp' ] || tmux_fail "the configuration work file was left behind"
write_config 9 ZORBEL.CFG

# The whole shadow, cell by cell. A terminal without back-colour erase makes ncurses write the
# blanks of row 22 as characters, so that capture-pane lists them: exactly the shadow cells
# are dark grey on black.
new_server no-bce
mkdir terminfo
infocmp -x xterm-256color | sed 's/\bbce,//' >terminfo/source && tic -x -o terminfo terminfo/source ||
    tmux_fail "could not build a terminal description without bce"
TERMINFO="$work/terminfo" tmux_start 80 25 "$BIN/zorbel"
cells_when_drawn 8 47
[ "$(awk 'END { print NR }' cells.txt)" -eq 2000 ] || tmux_fail "capture-pane lists $(wc -l <cells.txt) cells"
expect_frame_80x25 cells.txt
dark_grey_cells cells.txt | sort >grey.txt
shadow_of_80x25 | sort >shadow.txt
diff shadow.txt grey.txt >shadow.diff ||
    tmux_fail "shadow cells differ (< missing, > extra): $(cat shadow.diff)"
tmux_keys Escape
tmux_expect_exit 0

# 40x16: the logical screen is the whole terminal, without a frame.
new_server 40x16
tmux_start 40 16 "$BIN/zorbel"
cells_when_drawn 4 27
expect_text cells.txt 1 1 "Record  Total  Search  Delete  Project"
expect_text cells.txt 5 24 "Project   XYZ"
expect_text cells.txt 16 1 "Zorbel v1.5"
expect_text cells.txt 16 34 "Second"
grep -qE $'\t(┌|┐|└|┘|│|─)$' cells.txt && tmux_fail "a frame on a 40x16 terminal"
tmux_keys Escape
tmux_expect_exit 0

# CENTER=0 on 80x25: the logical screen keeps the top left corner, without a frame.
new_server uncentred
{ printf 'CENTER=0\r\n'; cat ZORBEL.CFG; } >UNCENTRED.CFG
ZORBEL="$work/UNCENTRED.CFG" tmux_start 80 25 "$BIN/zorbel"
cells_when_drawn 4 27
expect_text cells.txt 1 1 "Record  Total  Search  Delete  Project"
expect_text cells.txt 16 1 "Zorbel v1.5"
grep -qE $'\t(┌|┐|└|┘|│|─)$' cells.txt && tmux_fail "a frame with CENTER=0"
tmux_keys Escape
tmux_expect_exit 0

# Smaller than 40x16: a notice, waiting without CPU; once enlarged, the framed main screen.
new_server small
tmux_start 39 15 "$BIN/zorbel"
tmux_wait_for "40 x 16"
pid=$(tmux_program_pid)
[ -n "$pid" ] || tmux_fail "zorbel ended on a small terminal"
tmux_expect_idle "$pid" 1 5
tmux_screen | grep -qF "[exit" && tmux_fail "zorbel ended on a small terminal"
tmux_resize 80 25
cells_when_drawn 8 47
tmux_wait_gone "40 x 16"
expect_frame_80x25 cells.txt
expect_text cells.txt 5 21 "Record"
tmux_keys Escape
tmux_expect_exit 0
echo "PASS: zorbel screen"
