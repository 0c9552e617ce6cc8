#!/bin/bash
# The shell completions of zorbel, tried in the real shells: commands, a command's options
# and the project codes of the configuration in use after -p. fish and zsh are tried where
# installed; a missing one is reported as skipped.
set -u
BIN="$1"
SOURCE="$2"
COMPLETION="$SOURCE/cli/completion"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'LASTPROJECT=0\r\nPROJECT=WEB\r\nPROJECT=DOC\r\nPROJECT=SUP\r\n' >"$work/ZORBEL.CFG"
export ZORBEL="$work/ZORBEL.CFG" PATH="$BIN:$PATH"

[ "$(zorbel projects | tr '\n' ' ')" = "WEB DOC SUP " ] || fail "zorbel projects: $(zorbel projects)"

# bash: the words typed so far, and what the completion offers for the last one.
bash_offers() {
    bash --norc --noprofile -c '
        source "$1"; shift
        complete -p zorbel >/dev/null || exit 3
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _zorbel
        [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s " "${COMPREPLY[@]}"' bash "$COMPLETION/zorbel.bash" "$@"
}
expect_bash() {
    local want=$1; shift
    local got; got=$(bash_offers "$@")
    [ "$got" = "$want" ] || fail "bash completing '$*': '$got', not '$want'"
}
expect_bash "start stop status " zorbel st
# Every command --help lists is completed: the lists cannot drift apart.
for command in $(zorbel --help | sed -n '/^Commands:/,/^$/p' | grep -E '^  [a-z]' | awk '{print $1}'); do
    [[ " $(bash_offers zorbel "$command") " == *" $command "* ]] ||
        fail "bash does not complete the command $command"
    command -v fish >/dev/null || continue
    fish --no-config -c "source $COMPLETION/zorbel.fish; complete -C 'zorbel '" | cut -f1 |
        grep -qx -- "$command" || fail "fish does not complete the command $command"
done
expect_bash "check " zorbel ch
expect_bash "continue cancel close check " zorbel c
expect_bash "close " zorbel cl
expect_bash "--unbilled " zorbel total --u
expect_bash "--force " zorbel add --f
expect_bash "undo " zorbel u
expect_bash "--keep-running " zorbel continue --k
expect_bash "--overlap " zorbel add --o
expect_bash "--format " zorbel status --f
expect_bash "WEB " zorbel total -p W
expect_bash "WEB DOC SUP " zorbel start --project ""
expect_bash "--all " zorbel report --a
expect_bash "--at " zorbel stop --a
expect_bash "" zorbel add -b ""
expect_bash "import " zorbel im
expect_bash "timewarrior timeclock " zorbel import ti
expect_bash "--timeclock " zorbel export --ti
expect_bash "--map " zorbel import watson --m
skipped=""

if command -v fish >/dev/null; then
    got=$(fish --no-config -c "source $COMPLETION/zorbel.fish; complete -C 'zorbel total -p '" |
        cut -f1 | tr '\n' ' ')
    [ "$got" = "DOC SUP WEB " ] || [ "$got" = "WEB DOC SUP " ] || fail "fish -p: '$got'"
    got=$(fish --no-config -c "source $COMPLETION/zorbel.fish; complete -C 'zorbel che'" | cut -f1)
    [ "$got" = "check" ] || fail "fish commands: '$got'"
else
    skipped="$skipped fish"
fi

if command -v zsh >/dev/null; then
    # The completion function is loaded by compinit from a folder on fpath, as installed.
    zsh -f -c "fpath=($COMPLETION \$fpath); autoload -Uz compinit; compinit -u -d $work/zcomp;
        (( \$+_comps[zorbel] )) || exit 3; source $COMPLETION/_zorbel 2>/dev/null; exit 0" ||
        fail "zsh: _zorbel is not registered for zorbel"
else
    skipped="$skipped zsh"
fi

if [ -n "$skipped" ]; then
    echo "SKIP:$skipped not installed (bash passed)"
    exit 77
fi
echo "PASS: completions in bash, fish and zsh"
