#!/bin/bash
# Two machines, one set of hours: a bare repository and two clones, zorbel git-setup in
# both, days of add, start and stop on each, pulls and pushes in both orders. No conflict
# where no entry was changed twice, the same totals on both clones, and one entry changed
# two ways reported by git pull, both versions kept as marked lines.
set -u
BIN="$1"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d /tmp/zorbel-git-XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$work" || exit 1
# The user's own git configuration takes no part, and zorbel must not write to it.
export GIT_CONFIG_GLOBAL="$work/global.gitconfig" GIT_CONFIG_NOSYSTEM=1
export LC_ALL=C

git init -q --bare hours.git || fail "git init --bare"
for machine in desk laptop; do
    git clone -q hours.git "$machine" 2>/dev/null || fail "git clone $machine"
    git -C "$machine" config user.name "$machine"
    git -C "$machine" config user.email "$machine@example.invalid"
    git -C "$machine" config pull.rebase false
    printf 'PROJECT=PRJ\r\nOWNER=Acme\r\nTIME_FORM=HH:MM\r\nGRANULARITY=1\r\nPATH=%s\r\n' \
        "$work/$machine" >"$work/$machine.cfg"
done

# zorbel on a machine: its own configuration, its clone as the current folder.
on() {
    local machine=$1
    shift
    (cd "$work/$machine" && ZORBEL="$work/$machine.cfg" "$BIN/zorbel" "$@")
}
commit() {
    git -C "$work/$1" add -A && git -C "$work/$1" commit -q -m "$2" || fail "$1: commit $2"
}
pull() {
    (cd "$work/$1" && ZORBEL="$work/$1.cfg" git pull -q --no-edit) >"$work/pull.out" 2>&1 ||
        fail "$1: git pull: $(cat "$work/pull.out")"
}
push() {
    git -C "$work/$1" push -q origin HEAD 2>"$work/push.out" || fail "$1: git push: $(cat "$work/push.out")"
}

said=$(on desk git-setup) || fail "git-setup on desk: exit $?"
case "$said" in *"$work/desk/.gitattributes: written"*".gitignore: written"*"merge.zorbel.driver"*) ;;
*) fail "git-setup said: $said" ;; esac
again=$(on desk git-setup) || fail "git-setup again: exit $?"
case "$again" in *"merge.zorbel"*) fail "git-setup again changed the configuration: $again" ;; esac
[ ! -e "$GIT_CONFIG_GLOBAL" ] || fail "git-setup wrote the global configuration"
grep -qx 'ZBDATA.\* merge=zorbel -text' desk/.gitattributes || fail ".gitattributes: $(cat desk/.gitattributes)"
driver=$(git -C desk config --local merge.zorbel.driver)
case "$driver" in *"/zorbel' merge-log %O %A %B %P") ;; *) fail "driver: $driver" ;; esac

for name in ZBDATA.bak ZBBACKUP.PRJ ZB_UNDO.PRJ ZB_UNDO0.PRJ ZB_UNDO9.PRJ ~ZBEDIT.tmp ~ZBUNDO.tmp ZBP001.PRJ ZBREP.PRJ ZBSAVED.PRJ ~ZBDATA.tmp .~ZBDATA.PRJ.old; do
    git -C desk check-ignore -q "$name" || fail "$name is not ignored"
done
for name in ZBDATA.PRJ ZBBILL.PRJ; do
    git -C desk check-ignore -q "$name" && fail "$name is ignored"
done

# A folder that is no work tree yet becomes one.
mkdir fresh
case "$(on desk git-setup "$work/fresh")" in "Initialised a git repository in $work/fresh"*) ;;
*) fail "git-setup of a new folder" ;; esac
[ -d fresh/.git ] || fail "no repository made in fresh"

# Standard output that fails after the work is done: changed but unsaid (3), not refused.
on desk git-setup >/dev/full 2>"$work/full.err"
status=$?
[ "$status" = 3 ] || fail "git-setup >/dev/full: exit $status"
grep -q "write failed, the folder was set up" "$work/full.err" || fail "git-setup >/dev/full said: $(cat "$work/full.err")"
mkdir bills
printf 'PROJECT=PRJ\r\nOWNER=Acme\r\n' >bills/bills.cfg
printf 'Bill .p.\r\n' >bills/ZBBILL.PRJ
printf 'Zorbel v1.5 - PRJ - Acme\r\n04/01/2027\t08.00\t00.00\t12.00\tx\r\n' >bills/ZBDATA.PRJ
(cd bills && ZORBEL="$work/bills/bills.cfg" "$BIN/zorbel" total --bill >/dev/full 2>"$work/full.err")
status=$?
[ "$status" = 3 ] || fail "total --bill >/dev/full: exit $status $(cat "$work/full.err")"
grep -q "write failed, the bills were printed" "$work/full.err" || fail "total --bill >/dev/full said: $(cat "$work/full.err")"

# A step that fails after others changed the folder: partly done (4), naming them; run
# again, with nothing changed before the same failure, refused (1).
mkdir -p partly/.gitignore
on desk git-setup "$work/partly" >/dev/null 2>"$work/partly.err"
status=$?
[ "$status" = 4 ] || fail "git-setup with .gitignore a folder: exit $status"
[ "$(cat "$work/partly.err")" = "zorbel: $work/partly/.gitignore: cannot be read, left as it was (done before it: git init, .gitattributes)" ] ||
    fail "git-setup partly done said: $(cat "$work/partly.err")"
on desk git-setup "$work/partly" >/dev/null 2>"$work/partly.err"
status=$?
[ "$status" = 1 ] || fail "git-setup with nothing done before the failure: exit $status"

on desk add 2027-01-04 8 12 "desk monday" >/dev/null || fail "add"
commit desk "Monday"
push desk
pull laptop
on laptop git-setup >/dev/null || fail "git-setup on laptop"

# Both machines add on the same days; the laptop merges first, then the desk.
for day in 05 06 07 08; do
    on desk add "2027-01-$day" 8 11 "desk $day" >/dev/null || fail "desk add $day"
    on laptop add "2027-01-$day" 13 15 "laptop $day" >/dev/null || fail "laptop add $day"
    commit desk "desk $day"
    commit laptop "laptop $day"
    if [ "$day" = 05 ] || [ "$day" = 07 ]; then
        push desk
        pull laptop
        push laptop
        pull desk
    else
        push laptop
        pull desk
        push desk
        pull laptop
    fi
done

# A period running on the laptop while the desk adds on the same day; started and
# stopped in one minute, it lasts nothing.
while [ "$(date +%H%M)" = 2359 ] || [ "$(date +%S)" -ge 45 ]; do sleep 1; done
on laptop start "laptop running" >/dev/null || fail "start"
commit laptop "started"
push laptop
pull desk
on desk add today 6 7 "desk early" >/dev/null || fail "desk add today"
on laptop stop >/dev/null || fail "stop"
commit desk "early"
commit laptop "stopped"
push desk
pull laptop
push laptop
pull desk
grep -q "^!CONFLICT" desk/ZBDATA.PRJ && fail "a conflict where none was: $(cat -A desk/ZBDATA.PRJ)"
running=$(on desk status) && fail "the completed period still runs on the desk: $running"

# 4 hours, four days of 3 and 2, an hour early: ten entries (the period of no length
# is counted by none).
desk_total=$(on desk total --all) || fail "total on desk"
laptop_total=$(on laptop total --all) || fail "total on laptop"
[ "$desk_total" = "$laptop_total" ] || fail "totals differ: $desk_total / $laptop_total"
case "$desk_total" in *"(whole log)           10     25.00 "*) ;; *) fail "total: $desk_total" ;; esac
git -C desk status --porcelain | grep -q . && fail "files left to commit: $(git -C desk status --porcelain)"
[ "$(git -C desk rev-parse HEAD)" = "$(git -C laptop rev-parse HEAD)" ] || fail "clones differ"

# One entry changed two ways: git pull reports it, both versions stay as marked lines.
sed -i 's/\tdesk 06\r$/\tdesk 06, design\r/' desk/ZBDATA.PRJ
sed -i 's/\tdesk 06\r$/\tdesk 06, calls\r/' laptop/ZBDATA.PRJ
commit desk "design"
commit laptop "calls"
push desk
(cd laptop && ZORBEL="$work/laptop.cfg" git pull -q --no-edit) >pull.out 2>&1 &&
    fail "git pull reported no conflict"
grep -q "CONFLICT (content): Merge conflict in ZBDATA.PRJ" pull.out || fail "git pull said: $(cat pull.out)"
grep -q $'^!CONFLICT OURS\t06/01/2027\t08:00\t00:00\t11:00\tdesk 06, calls\r$' laptop/ZBDATA.PRJ &&
    grep -q $'^!CONFLICT THEIRS\t06/01/2027\t08:00\t00:00\t11:00\tdesk 06, design\r$' laptop/ZBDATA.PRJ ||
    fail "no marked versions: $(cat -A laptop/ZBDATA.PRJ)"
if on laptop --help | grep -q "^  check"; then
    on laptop check >check.out 2>&1 && fail "check found nothing to name"
    grep -q "CONFLICT" check.out || fail "check said: $(cat check.out)"
fi
# Resolved as the README says: one version kept, the marks removed, committed.
sed -i -e '/^!CONFLICT OURS/d' -e 's/^!CONFLICT THEIRS\t//' laptop/ZBDATA.PRJ
commit laptop "resolved"
push laptop
pull desk
[ "$(on desk total --all)" = "$(on laptop total --all)" ] || fail "totals differ after the resolution"
echo "ok"
