#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and testing Tamblo need, when
# they are missing: as root directly, otherwise through sudo. It says which
# and why before it calls apt-get; when nothing is missing it does nothing
# and says nothing.
#   tools/install-deps.sh build    # the game and the simulator
#   tools/install-deps.sh test     # ... and the test suites and benchmarks
#   tools/install-deps.sh shots    # ... and what taking screenshots needs
#   tools/install-deps.sh package  # the Debian packages (dpkg-buildpackage), and
#                                  # checking them (lintian, autopkgtest, a clean root)
#   tools/install-deps.sh fuzz     # the simulator's fuzzers (clang, libFuzzer)
#   tools/install-deps.sh cross    # the simulator built for aarch64, armhf and
#                                  # Windows, run under qemu-user and Wine
#   tools/install-deps.sh soak     # shots, and heaptrack and valgrind to see
#                                  # where a long game's memory goes
#   tools/install-deps.sh web      # the game for web pages (emscripten), and
#                                  # Chromium and Node.js for its tests
#   tools/install-deps.sh windows  # the Win32 game (make windows), its installer
#                                  # (NSIS) and its tests under Wine on Xvfb
#   tools/install-deps.sh release  # every artefact of a release (make release), and
#                                  # comparing two builds (make check-reproducible)
set -eu

# zlib1g-dev: links to games (#replay=...) are deflated.
build="cmake g++ make qt6-base-dev libgl-dev fonts-dejavu-core zlib1g-dev"
# The desktop tests validate the installed files, compile the Windows
# resources, check the drawn pictures, run the game under a window manager
# and open a recording as the desktop does (gio, update-mime-database).
test="$build libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
    binutils-mingw-w64-x86-64 python3 xvfb openbox xdotool x11-utils libglib2.0-bin shared-mime-info"
shots="$test imagemagick libxtst6"  # libxtst6: tools/play-to-win.py moves the pointer through XTest
# The package's Build-Depends (debian/control), dpkg-buildpackage and lintian;
# autopkgtest and its tests' dependencies (debian/tests/control); a clean
# root for tools/check-package.sh; devscripts' hardening-check.
package="$build git dpkg-dev debhelper libgtest-dev libgmock-dev desktop-file-utils appstream python3
    file lintian devscripts autopkgtest openbox wmctrl debootstrap xvfb xdotool x11-utils imagemagick"
fuzz="cmake make clang libclang-rt-14-dev llvm zlib1g-dev"
# libz-mingw-w64-dev: zlib for the Windows build, linked in statically. The
# ARM builds go without links (TAMBLO_LINKS=OFF in tools/test-cross.sh).
cross="cmake make g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-mingw-w64-x86-64 libz-mingw-w64-dev
    qemu-user wine64"
soak="$shots heaptrack valgrind faketime"  # faketime: tools/long-box-test.sh
# emcc runs on Node.js and needs Debian's acorn (node-acorn) for its optimiser;
# terser (node-terser) shrinks its JavaScript glue.
# A Node.js from elsewhere (with its own npm) is used as it is; otherwise
# Debian's nodejs and npm come too.
web="cmake make python3 emscripten node-acorn node-terser binaryen chromium"
if ! command -v node >/dev/null 2>&1; then
    web="$web nodejs"
fi
if ! command -v npm >/dev/null 2>&1; then
    web="$web npm"
fi
windows="cmake make g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 libz-mingw-w64-dev nsis wine64 xvfb xdotool x11-utils
    imagemagick python3"
# The Debian packages, the Windows program and installer, the web page; and
# faketime and diffoscope to build twice on different days and compare.
release="$package $windows $web faketime diffoscope-minimal"

# wanted: the packages; purpose: what they are for, said before installing them.
case "${1:-build}" in
    build) wanted=$build purpose="to build the game and the simulator" ;;
    test) wanted=$test purpose="to build Tamblo and run its tests" ;;
    shots) wanted=$shots purpose="to take screenshots of the game" ;;
    package) wanted=$package purpose="to build and check the Debian packages" ;;
    fuzz) wanted=$fuzz purpose="to build and run the fuzzers" ;;
    cross) wanted=$cross purpose="to build the simulator for other processors and run it there" ;;
    soak) wanted=$soak purpose="to play long games and watch their memory" ;;
    windows) wanted=$windows purpose="to build the Windows game and test it under Wine" ;;
    web) wanted=$web purpose="to build the web page and test it" ;;
    release) wanted=$release purpose="to build every artefact of a release and compare two builds" ;;
    *) echo "install-deps.sh: unknown set '$1' (build, test, shots, package, fuzz, cross, soak, web, windows or release)" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps.sh: not a Debian system; install these yourself: $wanted" >&2
    exit 0
fi

missing=""
for package in $wanted; do
    case "$missing " in *" $package "*) continue ;; esac  # a set made of others may name it twice
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps.sh: need root or sudo to install:$missing" >&2
    exit 1
fi
echo "install-deps.sh: installing$missing ${purpose}, with ${sudo:+sudo }apt-get"
$sudo apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
