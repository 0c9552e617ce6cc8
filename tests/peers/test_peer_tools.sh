#!/bin/bash
# The tools people move in from and hand hours to, run for real: a week of intervals made
# with timew track, imported from timew export (twice: nothing added the second time) and
# totalled as timew summary totals each tag; a Watson frames file the same way; export
# --timeclock balanced by hledger to the same hours per project; export --json and --csv
# read by python's json and csv, every start and end read by datetime.fromisoformat.
set -u
BIN="$1"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in timew hledger python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/ensure-deps.sh installs it)"
done
work=$(mktemp -d /tmp/zorbel-peers-XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$work" || exit 1
# Intervals are stored in UTC and shown in the zone: a zone away from UTC proves the turn.
export TZ=Europe/Berlin LC_ALL=C.UTF-8 TIMEWARRIORDB="$work/timew" ZORBEL="$work/zorbel.cfg"
mkdir -p "$TIMEWARRIORDB"
printf 'PROJECT=ACM\r\nOWNER=Acme\r\nTIME_FORM=HH:MM\r\nGRANULARITY=1\r\n' >zorbel.cfg
printf 'PROJECT=BLU\r\nOWNER=Blue\r\nTIME_FORM=HH:MM\r\nGRANULARITY=1\r\n' >>zorbel.cfg
printf 'PROJECT=WAT\r\nOWNER=Watt\r\nTIME_FORM=HH:MM\r\nGRANULARITY=1\r\n' >>zorbel.cfg
zorbel() { "$BIN/zorbel" "$@"; }

# A working week in November: mornings and afternoons in two projects, an evening that runs
# past midnight, minutes that are no quarter hours.
track() { timew track "$@" >/dev/null 2>&1 </dev/null || fail "timew track $*"; }
yes | timew >/dev/null 2>&1
for day in 16 17 18 19 20; do
    track 2026-11-${day}T08:05 - 2026-11-${day}T11:50 ACM design
    track 2026-11-${day}T12:35 - 2026-11-${day}T16:13 BLU shop review
done
track 2026-11-18T22:40 - 2026-11-19T01:17 ACM release night
track 2026-11-21T10:00 - 2026-11-21T10:07 BLU call
timew export >week.json || fail "timew export"

minutesOfTimew() {  # the total of timew summary for a tag, in minutes
    timew summary 2026-11-16 - 2026-11-23 "$1" | awk 'NF == 1 && $1 ~ /:/ {split($1, t, ":"); print t[1] * 60 + t[2]}'
}
minutesOfZorbel() {  # log's total line H:MM, in minutes
    zorbel log -p "$1" --from 2026-11-16 --to 2026-11-22 | awk '/^Total/ {split($2, t, ":"); print t[1] * 60 + t[2]}'
}
# total's hours: minutes turned into hundredths of an hour and cut, as its bill does.
hundredths() { awk -v m="$1" 'BEGIN {printf "%d.%02d", int(m / 60), int((m % 60) * 100 / 60)}'; }
totalHours() { zorbel total -p "$1" "" | awk '/^\(whole log\)/ {print $4}'; }

out=$(zorbel import timewarrior week.json) || fail "import timewarrior: $out"
[[ "$out" == "New log $work/ZBDATA.ACM
New log $work/ZBDATA.BLU
13 added (ACM 7, BLU 6), 0 already there, 0 skipped" ]] || fail "first import said: $out"
out=$(zorbel import timewarrior week.json) || fail "second import: $out"
[[ "$out" == "0 added, 13 already there, 0 skipped" ]] || fail "second import said: $out"
for tag in ACM BLU; do
    expected=$(minutesOfTimew $tag)
    [ -n "$expected" ] || fail "no total in timew summary of $tag"
    [ "$(minutesOfZorbel $tag)" = "$expected" ] || fail "$tag: log has $(minutesOfZorbel $tag) minutes, timew $expected"
    [ "$(totalHours $tag)" = "$(hundredths "$expected")" ] ||
        fail "$tag: total has $(totalHours $tag) hours, timew summary $(hundredths "$expected")"
done
grep -q $'^18/11/2026\t22:40\t00:00\t24:00\tnight release\r$' ZBDATA.ACM || fail "the night before midnight: $(cat ZBDATA.ACM)"
grep -q $'^19/11/2026\t00:00\t00:00\t01:17\tnight release\r$' ZBDATA.ACM || fail "the night after midnight"

# Watson's frames: seconds since 1970 in UTC, the project third, its tags fifth.
python3 - >frames <<'PY' || fail "writing the frames"
import json, datetime
zone = datetime.timezone.utc
def at(text): return int(datetime.datetime.fromisoformat(text).replace(tzinfo=zone).timestamp())
frames = [
    [at("2026-11-23T07:00:00"), at("2026-11-23T09:30:00"), "watt", "a1", ["boiler"], at("2026-11-23T09:30:00")],
    [at("2026-11-23T10:00:20"), at("2026-11-23T11:59:50"), "watt", "a2", ["pipes", "valves"], 0],
    [at("2026-11-24T22:30:00"), at("2026-11-25T00:15:00"), "watt", "a3", [], 0],
]
print(json.dumps(frames))
PY
zorbel import watson frames >/dev/null 2>refused && fail "frames without a map were imported"
grep -q '^zorbel: frames frame 1: no project for watt (--map TAG=CODE or -p CODE)$' refused ||
    fail "frames without a map: $(cat refused)"
[ ! -e ZBDATA.WAT ] || fail "a refused import changed the log"
out=$(zorbel import watson --map watt=WAT frames) || fail "import watson: $out"
[[ "$out" == "New log $work/ZBDATA.WAT
4 added, 0 already there, 0 skipped" ]] || fail "watson import said: $out"
out=$(zorbel import watson --map watt=WAT frames) || fail "second watson import: $out"
[[ "$out" == "0 added, 4 already there, 0 skipped" ]] || fail "second watson import said: $out"
# 2:30 + 2:00 (10:00:20 and 11:59:50 to the nearest minute) + 1:45, in UTC+1.
[ "$(zorbel log -p WAT --from 2026-11-23 --to 2026-11-26 | awk '/^Total/ {print $2}')" = "6:15" ] ||
    fail "watson hours: $(zorbel log -p WAT --from 2026-11-23 --to 2026-11-26)"
grep -q $'^23/11/2026\t08:00\t00:00\t10:30\tboiler\r$' ZBDATA.WAT || fail "watson frame in local time: $(cat ZBDATA.WAT)"

# hledger balances the timeclock export to total's hours for each project (before rounding
# to the granularity, which is one minute here); it holds each session's hours to
# hundredths, so they are compared so.
zorbel export --all --timeclock >all.timeclock || fail "export --timeclock"
hledger -f all.timeclock bal --depth 1 -O csv >balance.csv || fail "hledger: $(cat all.timeclock)"
for code in ACM BLU WAT; do
    hours=$(awk -F, -v code="\"$code\"" '$1 == code {gsub(/"|h/, "", $2); print $2}' balance.csv)
    expected=$(zorbel export -p $code --csv | python3 -c '
import csv, sys
print("%.2f" % sum(round(int(row["minutes"]) / 60, 2) for row in csv.DictReader(sys.stdin)))')
    [ "$hours" = "$expected" ] || fail "$code: hledger $hours hours, zorbel $expected"
done
# What export --timeclock wrote comes back as the entries it came from.
out=$(zorbel import timeclock all.timeclock) || fail "import timeclock: $out"
[[ "$out" == "0 added, 17 already there, 0 skipped" ]] || fail "timeclock import said: $out"

# Python reads both forms; every moment is an ISO 8601 date-time with the zone's offset, and
# end less start less the pause is the minutes column.
zorbel export --all --json >all.json || fail "export --json"
zorbel export --all --csv >all.csv || fail "export --csv"
python3 - <<'PY' || fail "python could not read the export"
import csv, json, datetime
def check(rows):
    assert len(rows) == 17, len(rows)
    for row in rows:
        start = datetime.datetime.fromisoformat(row["start"])
        end = datetime.datetime.fromisoformat(row["end"])
        assert start.utcoffset() == datetime.timedelta(hours=1), row
        hours, minutes = str(row["pause"]).split(":")
        worked = (end - start).total_seconds() / 60 - int(hours) * 60 - int(minutes)
        assert worked == int(row["minutes"]), row
        assert "24:00" not in row["end"], row
with open("all.json", encoding="utf-8") as source:
    check(json.load(source))
with open("all.csv", newline="", encoding="utf-8") as source:
    check(list(csv.DictReader(source)))
PY
# Through a pipe the output is held while the log is read, beyond 4 MB in a file of its own:
# what comes out is the same as what a file receives.
python3 - >ZBDATA.BLU <<'PY'
import sys
out = ["Zorbel v1.5 - BLU - Blue"]
for index in range(60000):
    out.append("%02d/%02d/%d\t08:%02d\t00:00\t17:00\tsome work of the day %d" % (index % 28 + 1, index // 28 % 12 + 1, 2000 + index // 336, index % 60, index))
sys.stdout.write("\r\n".join(out) + "\r\n")
PY
zorbel export -p BLU --json >direct.json || fail "export to a file"
zorbel export -p BLU --json | cat >piped.json || fail "export through a pipe"
[ "$(stat -c %s direct.json)" -gt 8000000 ] || fail "the export is smaller than the memory it may hold"
cmp -s direct.json piped.json || fail "a held export differs from the one written at once"

echo "peer tools: ok"
