#!/bin/bash
# Installs what a task needs with apt-get when something is missing (as root), or says in one
# line what to install. The tasks:
#   run   the two programs: CMake, Ninja, a C++ compiler, ncursesw, cairo and pango
#   test  the programs and every test of `make test` (the default)
#   fuzz  the test task and clang with its fuzzing runtime
# A dpkg lock held by another installation is waited for, not taken as a failure.
set -u
task=${1:-test}
missing=()

# need COMMAND PACKAGE: the package when the command is not on the PATH.
need() { command -v "$1" >/dev/null || missing+=("$2"); }
# need_file PACKAGE PATH...: the package when none of the paths exists.
need_file() {
    local package="$1" path
    shift
    for path in "$@"; do [ -e "$path" ] && return 0; done
    missing+=("$package")
}

need_for_run() {
    need cmake cmake
    need ninja ninja-build
    need g++ g++
    need_file libncurses-dev /usr/include/ncursesw/curses.h /usr/include/curses.h
    need pkg-config pkg-config
    # Bills as PDF: cairo draws them, pango sets the text in DejaVu Sans Mono.
    need_file libcairo2-dev /usr/include/cairo/cairo-pdf.h
    need_file libpango1.0-dev /usr/include/pango-1.0/pango/pangocairo.h
    need_file fonts-dejavu-core /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
}

need_for_test() {
    need_for_run
    need_file libgtest-dev /usr/include/gtest/gtest.h
    need tmux tmux
    # The merge-log tests run the real git between clones of a repository.
    need git git
    # The completion test tries the completions in fish and zsh besides bash.
    need fish fish
    need zsh zsh
    # The tmux tests find the program's process and read the screen's cells with perl.
    need pgrep procps
    need perl perl-base
    # The ISO-8859-1 input test builds its locale from the sources in this package.
    need_file locales /usr/share/i18n/locales/en_US
    # The manual pages are rendered by man; the package test: dpkg-shlibdeps and file for the
    # dependencies, lintian to check it.
    need man man-db
    need groff groff-base
    need dpkg-shlibdeps dpkg-dev
    need file file
    need lintian lintian
    # The PDF bill tests read the text back and render a page.
    need pdftotext poppler-utils
    # The peer tools test: import from Timewarrior, export to hledger, read by python.
    need timew timewarrior
    need hledger hledger
    need python3 python3
}

need_for_fuzz() {
    need_for_test
    need clang++ clang
    command -v clang++ >/dev/null || return 0
    local runtime
    runtime=$(clang++ -print-resource-dir)/lib/linux
    need_file "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev" "$runtime"/libclang_rt.fuzzer-*.a
}

# apt-get update takes the lists lock without waiting for it: it is tried again meanwhile.
# Its errors go to a file of a name no one can foresee (this runs as root), removed on exit.
apt_errors=
update_package_lists() {
    local attempt
    apt_errors=$(mktemp "${TMPDIR:-/tmp}/ensure-deps.XXXXXX") || return 1
    trap 'rm -f "$apt_errors"' EXIT
    for attempt in $(seq 1 60); do
        apt-get update -qq 2>"$apt_errors" && return 0
        grep -q "Could not get lock" "$apt_errors" || break
        [ "$attempt" -eq 1 ] && echo "Waiting for another apt-get to finish"
        sleep 5
    done
    cat "$apt_errors" >&2
    return 1
}

case "$task" in
    run) need_for_run ;;
    test) need_for_test ;;
    fuzz) need_for_fuzz ;;
    *) echo "ensure-deps.sh: no task $task (run, test or fuzz)" >&2; exit 2 ;;
esac
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    update_package_lists &&
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
            "${missing[@]}" >/dev/null
else
    echo "Missing build dependencies; run: sudo apt-get install ${missing[*]}"
    exit 1
fi
