# Helpers for real-terminal tests: a program in a detached tmux session on a private
# server, keys sent to it, the screen polled until a text, a pattern or a style appears.
# Source it, then: tmux_start 80 25 "$BIN/zorbel"; tmux_wait_for "Record"; tmux_keys r ...
# A test waits for what a key does before the next step, never for a fixed time.
# Every failure prints the screen and exits nonzero; the session ends when the script does.

TMUX_SOCKET="zorbel-test-$$-${RANDOM}"
TMUX_SESSION="t"
TMUX_TIMEOUT="${TMUX_TIMEOUT:-10}"
# The programs never read the configuration of the user who runs the tests.
export XDG_CONFIG_HOME=/nonexistent/zorbel-tests

tmux_cmd() { tmux -L "$TMUX_SOCKET" "$@"; }

# kill-server returns before the old server has gone; the next start takes a fresh
# socket so it never meets a server on its way out.
tmux_cleanup() {
    tmux_cmd kill-server >/dev/null 2>&1 || true
    TMUX_SOCKET="zorbel-test-$$-${RANDOM}${RANDOM}"
}
trap tmux_cleanup EXIT

# tmux_work_folder CONFIG: a fresh folder, removed when the script ends, made the current one,
# with CONFIG (a printf format: \r\n for DOS line ends) as its ZORBEL.CFG, which ZORBEL names.
tmux_work_folder() {
    work=$(mktemp -d)
    trap 'tmux_cleanup; rm -rf "$work"' EXIT
    cd "$work" || exit 1
    # shellcheck disable=SC2059
    printf "$1" >ZORBEL.CFG
    export ZORBEL="$work/ZORBEL.CFG"
}

# tmux_skip WHY: the test cannot run here; ctest counts the status 77 as skipped.
tmux_skip() {
    echo "SKIP: $*"
    exit 77
}

tmux_fail() {
    echo "FAIL: $*" >&2
    echo "----- screen -----" >&2
    tmux_cmd capture-pane -p -t "$TMUX_SESSION" >&2 2>/dev/null || echo "(no session)" >&2
    echo "------------------" >&2
    exit 1
}

# tmux_start WIDTH HEIGHT COMMAND [ARGS...]: the command runs under TERM=xterm-256color in
# a UTF-8 locale, in the current directory with the current environment; when it ends
# the pane shows "[exit N]" and stays.
tmux_start() {
    local width="$1" height="$2"
    shift 2
    local command=""
    for word in "$@"; do command+=" $(printf '%q' "$word")"; done
    tmux_cmd -f /dev/null new-session -d -s "$TMUX_SESSION" -x "$width" -y "$height" \
        "env TERM=xterm-256color LC_ALL=C.UTF-8 $command; echo \"[exit \$?]\"; sleep 600" ||
        tmux_fail "tmux could not start $*"
    tmux_cmd set-option -t "$TMUX_SESSION" status off >/dev/null
    tmux_cmd resize-window -t "$TMUX_SESSION" -x "$width" -y "$height" >/dev/null 2>&1 || true
}

tmux_screen() { tmux_cmd capture-pane -p -t "$TMUX_SESSION"; }
# With SGR sequences (reverse \e[7m, colours \e[3Xm/\e[4Xm, bold, blink).
tmux_screen_styled() { tmux_cmd capture-pane -p -e -t "$TMUX_SESSION"; }

# tmux_keys KEY...: tmux key names (Enter, Escape, F1, C-PPage, M-a) or text, one call each.
# An Escape followed within the terminal's escape delay by another key reads as Alt with
# that key, so an Escape is kept apart from the next key by a gap longer than that delay.
tmux_keys() {
    for key in "$@"; do
        tmux_cmd send-keys -t "$TMUX_SESSION" "$key" || tmux_fail "send-keys $key"
        if [ "$key" = "Escape" ]; then sleep 0.1; fi
    done
}

# tmux_type TEXT: literal text, UTF-8 allowed.
tmux_type() { tmux_cmd send-keys -t "$TMUX_SESSION" -l "$1" || tmux_fail "send-keys -l $1"; }

# tmux_until SECONDS COMMAND [ARGS...]: runs the command every 50 ms until it succeeds, and
# fails when the time (whole or decimal seconds) is up first. The one polling loop of the tests.
tmux_until() {
    local limit_ms
    limit_ms=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')
    shift
    local deadline=$(($(date +%s%N) / 1000000 + limit_ms))
    until "$@"; do
        [ $(($(date +%s%N) / 1000000)) -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# tmux_poll SECONDS WHAT COMMAND [ARGS...]: tmux_until, failing with "WHAT within SECONDS s"
# and the screen when the time is up first.
tmux_poll() {
    local limit="$1" what="$2"
    shift 2
    tmux_until "$limit" "$@" || tmux_fail "$what within ${limit}s"
}

tmux_shows() { tmux_screen | grep -qF -- "$1"; }
tmux_lacks() { ! tmux_screen | grep -qF -- "$1"; }
tmux_matches() { tmux_screen | grep -qE -- "$1"; }
tmux_styled_matches() { tmux_screen_styled | grep -qE -- "$1"; }

# tmux_wait_for TEXT [SECONDS]: polls the screen until the fixed text appears.
tmux_wait_for() { tmux_poll "${2:-$TMUX_TIMEOUT}" "\"$1\" did not appear" tmux_shows "$1"; }

# tmux_wait_gone TEXT [SECONDS]: polls until the text has left the screen.
tmux_wait_gone() { tmux_poll "${2:-$TMUX_TIMEOUT}" "\"$1\" did not go" tmux_lacks "$1"; }

# tmux_wait_match REGEX [SECONDS]: polls until a line of the screen matches the extended regex.
tmux_wait_match() { tmux_poll "${2:-$TMUX_TIMEOUT}" "nothing matched $1" tmux_matches "$1"; }

# tmux_wait_styled REGEX [SECONDS]: the same on the screen with its SGR sequences.
tmux_wait_styled() {
    tmux_poll "${2:-$TMUX_TIMEOUT}" "nothing styled matched $(printf '%q' "$1")" \
        tmux_styled_matches "$1"
}

# tmux_wait_blinking TEXT [SECONDS]: polls until TEXT (letters and digits) is drawn blinking,
# as the date picker draws the day it stands on; a blank before it may be part of the run.
tmux_wait_blinking() {
    local sgr=$'\e\\[[0-9;]*m' blink=$'\e\\[([0-9;]*;)?5(;[0-9;]*)?m'
    tmux_wait_styled "${blink}(${sgr})* ?$1([^0-9A-Za-z]|\$)" "${2:-$TMUX_TIMEOUT}"
}

# tmux_expect_exit STATUS: waits for the program to end with the status.
tmux_expect_exit() { tmux_wait_for "[exit $1]"; }

# tmux_resize WIDTH HEIGHT
tmux_resize() { tmux_cmd resize-window -t "$TMUX_SESSION" -x "$1" -y "$2" || tmux_fail "resize"; }

# The pid of the program: the pane's shell runs it as its child.
tmux_program_pid() {
    local shell_pid
    shell_pid=$(tmux_cmd list-panes -t "$TMUX_SESSION" -F '#{pane_pid}')
    pgrep -P "$shell_pid" | grep -v "^$" | head -1
}

# CPU time (user + system) the process has used, in clock ticks.
tmux_cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# tmux_expect_idle PID SECONDS MAXTICKS: the process spends at most MAXTICKS of CPU in SECONDS.
tmux_expect_idle() {
    local before after
    before=$(tmux_cpu_ticks "$1") || tmux_fail "no process $1"
    sleep "$2"
    after=$(tmux_cpu_ticks "$1") || tmux_fail "process $1 ended"
    [ $((after - before)) -le "$3" ] || tmux_fail "used $((after - before)) CPU ticks in $2 s while waiting"
}

# tmux_signal SIGNAL: sends a signal to the program.
tmux_signal() { kill -s "$1" "$(tmux_program_pid)" || tmux_fail "kill -s $1"; }
