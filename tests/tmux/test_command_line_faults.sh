#!/bin/bash
# The built zorbel's command line as scripts meet it under faults (no terminal needed):
# standard output full or closed, SIGTERM, SIGINT and SIGHUP at random instants during an
# add on a large log, parallel adds through two names of one log and through one, and a
# slow reader of export that blocks no writer. Each step: the exit status, the log's
# bytes and the folder's listing afterwards. Every run has a deadline.
set -u
BIN="$1"
ZB="$BIN/zorbel"
export XDG_CONFIG_HOME=/nonexistent/zorbel-tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
zb() { timeout 60 "$ZB" "$@"; }
listing() { ls -A "${1:-.}" | tr '\n' ' '; }
# Without the undo journal and its copies of the log, which every change leaves.
listing_but_undo() { ls -A "${1:-.}" | grep -v '^ZB_UNDO[0-9]\?\.PRJ$' | tr '\n' ' '; }
expect_listing() {
    [ "$(listing "${3:-.}")" = "$1" ] || fail "$2: the folder holds: $(listing "${3:-.}")"
}
count() { grep -c -- "$1" "$2"; }
# A run's deadline for a process the signals go to directly: killed after 60 s, and
# ending by itself as soon as the process has ended.
watch_deadline() {
    exec >/dev/null 2>&1
    for _ in $(seq 600); do
        kill -0 "$1" || exit 0
        sleep 0.1
    done
    kill -KILL "$1"
}

mkdir f
cd f || exit 1
printf 'BACKUP=1\r\nPROJECT=PRJ\r\nOWNER=Acme\r\n' >ZORBEL.CFG
export ZORBEL="$work/f/ZORBEL.CFG"

# Standard output full: the entry is in the log, and the status says so (3, not 1).
zb add 2026-12-22 9 10 full >/dev/full 2>err
status=$?
[ "$status" = 3 ] || fail "add >/dev/full: exit $status"
grep -q "the log was changed" err || fail "add >/dev/full said: $(cat err)"
rm err
[ "$(count full ZBDATA.PRJ)" = 1 ] || fail "add >/dev/full: $(cat -A ZBDATA.PRJ)"
# The add that made the log can be taken back: its journal says there was none before.
expect_listing "ZBDATA.PRJ ZB_UNDO.PRJ ZORBEL.CFG " "add >/dev/full"

# A reader that has gone: no SIGPIPE half-way, no old copy of the log left behind.
{
    sleep 0.3
    zb add 2026-12-22 10 11 pipe 2>/dev/null
    echo $? >../status
} | true
[ "$(cat ../status)" = 3 ] || fail "add | true: exit $(cat ../status)"
[ "$(count pipe ZBDATA.PRJ)" = 1 ] || fail "add | true: $(cat -A ZBDATA.PRJ)"
expect_listing "ZBBACKUP.PRJ ZBDATA.PRJ ZB_UNDO.PRJ ZB_UNDO1.PRJ ZORBEL.CFG " "add | true"

# Signals at random instants during an add on a log of 200,000 lines: the log is the
# old or the new one, the status 0 or 128 + the signal, and nothing else is left.
awk 'BEGIN { printf "Zorbel v1.5 - PRJ - Acme\r\n"
             for (i = 0; i < 200000; i++) printf "01/03/2024\t08.30\t00.30\t17.15\tline %d\r\n", i }' \
    >../old
cp ../old ../new
printf '22/12/2026\t09.00\t00.00\t10.00\tlate\r\n' >>../new
cp ../old ZBDATA.PRJ
rm -f ZBBACKUP.PRJ
started=$(date +%s%N)
zb add 2026-12-22 9 10 late >/dev/null || fail "add on the large log: exit $?"
took=$((($(date +%s%N) - started) / 1000))
cmp -s ZBDATA.PRJ ../new || fail "add on the large log wrote something else"
signals=(TERM INT HUP)
numbers=(15 2 1)
landed=0
for round in $(seq 0 29); do
    cp ../old ZBDATA.PRJ
    rm -f ZBBACKUP.PRJ
    which=$((round % 3))
    "$ZB" add 2026-12-22 9 10 late >/dev/null 2>&1 &
    pid=$!
    # The deadline of the run, which the signal goes to without timeout in between.
    watch_deadline "$pid" &
    sleep "$(awk -v most="$took" -v seed="$round" 'BEGIN { srand(seed); printf "%.6f", rand() * most * 1.2 / 1000000 }')"
    kill -s "${signals[$which]}" "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    if [ "$status" = $((128 + ${numbers[$which]})) ]; then
        landed=$((landed + 1))
    elif [ "$status" != 0 ]; then
        fail "round $round (SIG${signals[$which]}): exit $status"
    fi
    cmp -s ZBDATA.PRJ ../old || cmp -s ZBDATA.PRJ ../new ||
        fail "round $round (SIG${signals[$which]}): a torn log of $(stat -c %s ZBDATA.PRJ) bytes"
    # The undo journal and its copies of the old log may stand beside them.
    case "$(listing_but_undo)" in
    "ZBDATA.PRJ ZORBEL.CFG " | "ZBBACKUP.PRJ ZBDATA.PRJ ZORBEL.CFG ") ;;
    *) fail "round $round (SIG${signals[$which]}, exit $status): the folder holds $(listing)" ;;
    esac
    if [ -e ZBBACKUP.PRJ ]; then cmp -s ZBBACKUP.PRJ ../old || fail "round $round: a torn backup"; fi
done
[ "$landed" -gt 0 ] || fail "no signal came during the add"
rm ../old ../new
cd "$work" || exit 1

# Two configurations reach one log, one of them through a link from another folder:
# 50 parallel adds from each, with the default wait. Every one is done, every entry once.
mkdir a b
printf 'PROJECT=PRJ\r\nOWNER=Acme\r\nPATH=%s\r\n' "$work/a" >A.CFG
printf 'PROJECT=PRJ\r\nOWNER=Acme\r\nPATH=%s\r\n' "$work/b" >B.CFG
printf 'Zorbel v1.5 - PRJ - Acme\r\n' >b/ZBDATA.PRJ
ln -s ../b/ZBDATA.PRJ a/ZBDATA.PRJ
pids=()
for i in $(seq 1 50); do
    ZORBEL="$work/A.CFG" zb add --overlap 2026-12-22 9 10 "a$i" >/dev/null &
    pids+=($!)
    ZORBEL="$work/B.CFG" zb add --overlap 2026-12-22 9 10 "b$i" >/dev/null &
    pids+=($!)
done
refused=0
for pid in "${pids[@]}"; do wait "$pid" || refused=$((refused + 1)); done
[ "$refused" = 0 ] || fail "$refused of 100 adds through two names failed"
[ -L a/ZBDATA.PRJ ] || fail "the link was replaced"
for i in $(seq 1 50); do
    for side in a b; do
        [ "$(grep -c "	$side$i"$'\r'"\$" b/ZBDATA.PRJ)" = 1 ] || fail "entry $side$i is not there once"
    done
done
[ "$(wc -l <b/ZBDATA.PRJ)" = 101 ] || fail "the log holds $(wc -l <b/ZBDATA.PRJ) lines"
[ "$(listing_but_undo a)" = "ZBDATA.PRJ " ] || fail "after the adds through a link: a holds $(listing a)"
[ "$(listing_but_undo b)" = "ZBDATA.PRJ " ] || fail "after the adds through a link: b holds $(listing b)"

# 50 parallel adds in one folder, with the default wait: all done, each entry once.
mkdir c
printf 'PROJECT=PRJ\r\nOWNER=Acme\r\nPATH=%s\r\n' "$work/c" >C.CFG
export ZORBEL="$work/C.CFG"
pids=()
for i in $(seq 1 50); do
    zb add --overlap 2026-12-22 9 10 "c$i" >/dev/null &
    pids+=($!)
done
refused=0
for pid in "${pids[@]}"; do wait "$pid" || refused=$((refused + 1)); done
[ "$refused" = 0 ] || fail "$refused of 50 parallel adds failed"
for i in $(seq 1 50); do
    [ "$(grep -c "	c$i"$'\r'"\$" c/ZBDATA.PRJ)" = 1 ] || fail "entry c$i is not there once"
done
[ "$(listing_but_undo c)" = "ZBDATA.PRJ " ] || fail "after the parallel adds: c holds $(listing c)"
# Each add followed the one before: the last ten can be taken back, one by one.
for i in $(seq 1 10); do ZORBEL="$work/C.CFG" zb undo >/dev/null || fail "undo $i after the parallel adds: exit $?"; done
[ "$(wc -l <c/ZBDATA.PRJ)" = 41 ] || fail "after ten undos the log holds $(wc -l <c/ZBDATA.PRJ) lines"

# A slow reader of export holds no lock: a start goes through while it still reads.
awk 'BEGIN { for (i = 0; i < 5000; i++) printf "01/12/2026\t08.00\t00.00\t09.00\tentry %d\r\n", i }' \
    >>c/ZBDATA.PRJ
{ zb export; echo $? >status; } | { sleep 3; cat >/dev/null; } &
reader=$!
sleep 0.3
zb start --wait 1 "while exporting" >/dev/null || fail "start beside a slow export: exit $?"
kill -0 "$reader" 2>/dev/null || fail "the slow reader ended before the start was tried"
wait "$reader"
[ "$(cat status)" = 0 ] || fail "export to a slow reader: exit $(cat status)"
grep -q "while exporting" c/ZBDATA.PRJ || fail "the start is not in the log"

# As another user than root (nobody, when the tests run as root): a configuration that cannot
# be read is named, never the defaults in silence; a folder that cannot be written says so.
as_user=()
[ "$(id -u)" = 0 ] && as_user=(runuser -u nobody --)
if [ "$(id -u)" != 0 ] || command -v runuser >/dev/null; then
    mkdir -p x/zorbel locked
    printf 'PROJECT=PRJ\r\nPATH=%s\r\n' "$work/locked" >x/zorbel/ZORBEL.CFG
    chmod 755 "$work" x x/zorbel
    chmod 555 locked
    chmod 0 x/zorbel/ZORBEL.CFG
    said=$(cd /tmp && "${as_user[@]}" env -u ZORBEL XDG_CONFIG_HOME="$work/x" "$ZB" start 2>&1)
    status=$?
    [ "$status" = 1 ] || fail "start with an unreadable configuration: exit $status"
    [ "$said" = "zorbel: $work/x/zorbel/ZORBEL.CFG: the configuration file cannot be read" ] ||
        fail "start with an unreadable configuration said: $said"
    chmod 644 x/zorbel/ZORBEL.CFG
    said=$(cd /tmp && "${as_user[@]}" env -u ZORBEL XDG_CONFIG_HOME="$work/x" "$ZB" start 2>&1)
    [ "$said" = "zorbel: PRJ: PATH not writable" ] || fail "start in a locked folder said: $said"
fi
echo "PASS ($landed of 30 signals came during the add)"
