#!/bin/bash
# Accented letters typed outside a UTF-8 locale reach the log as code page 437, whether the
# terminal sends UTF-8 (LANG=C) or the locale's ISO-8859-1; a euro sign, which code page 437
# lacks, is refused with a beep and stored as nothing else.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'

# record_description LOCALE-ENVIRONMENT SEND...: a new entry today whose description is typed
# by the send-keys arguments; the description as stored is left in description.txt, and the
# bells the program rang in bells.txt.
record_description() {
    local environment="$1"
    shift
    tmux_cleanup
    rm -f ZBDATA.ABC output.log
    tmux_start 80 25 sh -c "env $environment \"\$0\"" "$BIN/zorbel"
    tmux_wait_for "Project   ABC"
    tmux_cmd pipe-pane -t "$TMUX_SESSION" "cat >>$work/output.log"
    tmux_keys r
    tmux_wait_for "So Mo Tu"
    tmux_keys Enter
    tmux_wait_for "Pause"
    # Up from the start goes to the description, past the notice on the missing end.
    tmux_keys Up
    tmux_wait_for "Field 3 is incomplete"
    tmux_wait_gone "Field 3 is incomplete"
    for bytes in "$@"; do
        tmux_cmd send-keys -t "$TMUX_SESSION" -H $bytes || tmux_fail "send-keys -H $bytes"
    done
    tmux_keys Enter
    tmux_wait_gone "Pause"
    tmux_wait_for "Record"
    tmux_keys q
    tmux_expect_exit 0
    tr -d '\r' <ZBDATA.ABC | sed -n 2p | cut -f5 >description.txt
    tr -cd '\a' <output.log | wc -c >bells.txt
}

# expect_description HEX-BYTES WHAT
expect_description() {
    local stored
    stored=$(od -An -tx1 description.txt | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
    [ "$stored" = "$1 0a" ] || tmux_fail "$2: the description holds $stored, expected $1"
    [ "$(cat bells.txt)" -eq 1 ] || tmux_fail "$2: $(cat bells.txt) beeps, expected one for the euro"
}

# LANG=C with UTF-8 input: é ä € as UTF-8.
record_description "LC_ALL=C LANG=C" "c3 a9" "c3 a4" "e2 82 ac"
expect_description "82 84" "LANG=C with UTF-8 input"

# An ISO-8859-1 locale with Latin-1 input: é ä as single bytes, the euro as UTF-8 (Latin-1
# has none). The locale is built here when the system has its sources.
mkdir -p locales
if localedef -c -f ISO-8859-1 -i en_US locales/en_US.ISO-8859-1 >/dev/null 2>&1 &&
    [ "$(LOCPATH="$work/locales" LC_ALL=en_US.ISO-8859-1 locale charmap 2>/dev/null)" = ISO-8859-1 ]; then
    record_description "LOCPATH=$work/locales LC_ALL=en_US.ISO-8859-1" "e9" "e4" "e2 82 ac"
    expect_description "82 84" "ISO-8859-1 with Latin-1 input"
else
    echo "SKIP: no ISO-8859-1 locale can be built here (localedef or the en_US source missing)"
fi
echo "PASS: zorbel typed input outside UTF-8"
