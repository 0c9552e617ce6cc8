#!/bin/bash
# A configuration file that exists but cannot be read: its notice on the screen, then
# "No configuration file" on standard error once the terminal is back, and status 1.
set -u
BIN=$(cd "$1" && pwd)
source "$2/tests/tmux/lib.sh"

work=$(mktemp -d)
trap 'tmux_cleanup; rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work" || exit 1
printf 'PROJECT=ABC\r\n' >ZORBEL.CFG
chmod 000 ZORBEL.CFG
export ZORBEL="$work/ZORBEL.CFG"

# Permissions do not stop root: read the file as an ordinary user when we are root.
run_as=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || tmux_skip "no setpriv to drop root"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # The user must reach the program through every folder above it.
    dir=$(dirname "$(readlink -f "$BIN/zorbel")")
    while [ "$dir" != / ]; do
        perm=$(stat -c %a "$dir")
        [ $((${perm: -1} & 1)) -eq 1 ] || tmux_skip "$dir is closed to other users"
        dir=$(dirname "$dir")
    done
fi

tmux_start 80 25 "${run_as[@]}" "$BIN/zorbel"
tmux_wait_for "Can't open .CFG file"
tmux_expect_exit 1
screen=$(tmux_screen)
grep -qF "No configuration file[exit 1]" <<<"$screen" ||
    tmux_fail "the message was not written after the screen came back, without a line end"
echo "PASS: zorbel fatal start"
