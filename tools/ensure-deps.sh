#!/bin/bash
# Installs the build and test dependencies with apt-get when they are missing
# (as root), or says in one line what to install.
packages=(cmake ninja-build g++ clang libncurses-dev libgtest-dev libbenchmark-dev tmux git man-db groff-base libcairo2-dev libpango1.0-dev fonts-dejavu-core poppler-utils)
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
[ -e /usr/include/ncursesw/curses.h ] || [ -e /usr/include/curses.h ] || missing+=(libncurses-dev)
[ -e /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
# Bills as PDF: cairo and pango to draw them, a monospaced font, pdftotext and pdftoppm to
# test them.
[ -e /usr/include/cairo/cairo-pdf.h ] || missing+=(libcairo2-dev)
[ -e /usr/include/pango-1.0/pango/pangocairo.h ] || missing+=(libpango1.0-dev)
[ -e /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || missing+=(fonts-dejavu-core)
command -v pdftotext >/dev/null || missing+=(poppler-utils)
[ -e /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
else
    echo "Missing build dependencies; run: sudo apt-get install ${missing[*]}"
    exit 1
fi
