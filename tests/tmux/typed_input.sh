# Typing a description outside a UTF-8 locale, for the tests of typed input: source it after
# lib.sh and tmux_work_folder with the project ABC.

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
