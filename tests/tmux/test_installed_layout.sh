#!/bin/bash
# zorbel installed under a prefix and started from another folder: the layout, a staged
# installation, the help file found under share/, the configuration found in the user's
# settings folder, and the manual pages where man looks.
set -u
BIN="$1"
SOURCE="$2"
source "$SOURCE/tests/tmux/lib.sh"
BUILD=$(dirname "$BIN")

# A short folder name keeps each path looked at on one row of the 40-column screen.
work=$(mktemp -d /tmp/zbXXXX)
trap 'tmux_cleanup; rm -rf "$work"' EXIT
prefix="$work/p"
cmake --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; tmux_fail "cmake --install"; }

for file in bin/zorbel bin/exminst share/zorbel/ZORBEL.HLP share/doc/zorbel/README.md; do
    [ -f "$prefix/$file" ] || tmux_fail "$file is not installed"
done
for example in "$SOURCE"/examples/*; do
    [ -f "$prefix/share/doc/zorbel/examples/$(basename "$example")" ] ||
        tmux_fail "examples/$(basename "$example") is not installed"
done
[ "$(ls "$prefix/bin" | tr '\n' ' ')" = "exminst zorbel " ] ||
    tmux_fail "bin/ holds: $(ls "$prefix/bin")"

# DESTDIR puts the same layout below the staging folder.
DESTDIR="$work/stage" cmake --install "$BUILD" --prefix /opt/zorbel >/dev/null 2>&1 ||
    tmux_fail "staged install"
[ -f "$work/stage/opt/zorbel/share/zorbel/ZORBEL.HLP" ] &&
    [ -x "$work/stage/opt/zorbel/bin/zorbel" ] || tmux_fail "DESTDIR did not stage the layout"

# Started from another folder, with the configuration in the settings folder.
mkdir -p "$work/elsewhere" "$work/settings/zorbel"
printf 'PROJECT=INS\r\nOWNER=Installed Tester\r\n' >"$work/settings/zorbel/ZORBEL.CFG"
cd "$work/elsewhere" || exit 1
unset ZORBEL
export XDG_CONFIG_HOME="$work/settings"

# run_help PROGRAM: opens the help on the subject "wage" and waits for its topic.
run_help() {
    tmux_start 80 25 "$1"
    tmux_wait_for "Installed Tester"
    tmux_keys h
    tmux_wait_for "Subject"
    tmux_type "wage"
    tmux_keys Enter
    tmux_wait_for "WAGE, VAT and PREFIX settings"
    tmux_keys r
    tmux_wait_for "Record  Total  Search"
    tmux_keys q
    tmux_expect_exit 0
    tmux_cleanup
}
run_help "$prefix/bin/zorbel"
# Through a link the program's real folder still decides.
ln -s "$prefix/bin/zorbel" "$work/elsewhere/zb"
run_help "$work/elsewhere/zb"

# Without the help file the notice comes with the places looked at.
rm "$prefix/share/zorbel/ZORBEL.HLP"
tmux_start 80 25 "$prefix/bin/zorbel"
tmux_wait_for "Installed Tester"
tmux_keys h
tmux_wait_for "Subject"
tmux_keys Enter
tmux_wait_for "No HELP file"
tmux_wait_for "Looked for the help file at:"
tmux_wait_for "$prefix/bin/ZORBEL.HLP"
tmux_wait_for "$prefix/share/zorbel/ZORBEL.HLP"
tmux_wait_for "Record  Total  Search"
tmux_keys q
tmux_expect_exit 0

command -v man >/dev/null || tmux_fail "man is not installed (tools/ensure-deps.sh installs man-db)"
for source_page in "$SOURCE"/man/*.1; do
    name=$(basename "$source_page" .1)
    [ -f "$prefix/share/man/man1/$name.1.gz" ] || tmux_fail "man1/$name.1.gz is not installed"
    MANPAGER=cat man -M "$prefix/share/man" "$name" 2>&1 | grep -q "^NAME" ||
        tmux_fail "man -M $prefix/share/man $name does not render"
done
echo "PASS: installed layout"
