#!/bin/bash
# Installs the build and test dependencies with apt-get when they are missing
# (as root), or says in one line what to install.
packages=(cmake ninja-build g++ clang libncurses-dev libgtest-dev libbenchmark-dev tmux git man-db groff-base timewarrior hledger python3)
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v ninja >/dev/null || missing+=(ninja-build)
command -v g++ >/dev/null || missing+=(g++)
command -v clang++ >/dev/null || missing+=(clang)
command -v tmux >/dev/null || missing+=(tmux)
command -v git >/dev/null || missing+=(git)
# The package test: dpkg-shlibdeps and file for the dependencies, lintian to check it,
# man to read the installed pages.
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
command -v file >/dev/null || missing+=(file)
command -v lintian >/dev/null || missing+=(lintian)
command -v man >/dev/null || missing+=(man-db)
command -v groff >/dev/null || missing+=(groff-base)
# The peer tools test: import from Timewarrior, export to hledger, read by python.
command -v timew >/dev/null || missing+=(timewarrior)
command -v hledger >/dev/null || missing+=(hledger)
command -v python3 >/dev/null || missing+=(python3)
[ -e /usr/include/ncursesw/curses.h ] || [ -e /usr/include/curses.h ] || missing+=(libncurses-dev)
[ -e /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -e /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
else
    echo "Missing build dependencies; run: sudo apt-get install ${missing[*]}"
    exit 1
fi
