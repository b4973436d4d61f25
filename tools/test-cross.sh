#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the rules and tamblo-sim (no Qt, no test libraries) for 64-bit ARM,
# 32-bit ARM and 64-bit Windows, and runs every golden simulator run (scripts
# and recorded games) under qemu-user or Wine: the output must match the
# recorded one byte for byte.
# (Each processor has its own long double: 128 bits on aarch64, 64 on armhf,
# the x87's 80 on x86-64 Windows as here.)
#   tools/test-cross.sh BUILD_ROOT [TARGET...]   (aarch64, armhf, windows)
set -eu
[ $# -ge 1 ] || { echo "usage: tools/test-cross.sh BUILD_ROOT [aarch64|armhf|windows]..." >&2; exit 2; }
case $1 in /*) root=$1 ;; *) root="$PWD/$1" ;; esac
shift
targets="${*:-aarch64 armhf windows}"
mkdir -p "$root"
golden=tests/sim/golden
failures=0

# configure_and_build NAME: by the preset cross-NAME of CMakePresets.json,
# which names the toolchain and TAMBLO_LINKS. The ARM builds go without
# links: their zlib would be another architecture's Debian package
# (multiarch) on the build machine, and the golden runs need none; Windows
# has its own (libz-mingw-w64-dev).
configure_and_build() {
    dir="$root/$1"
    cmake -S . --preset "cross-$1" -B "$dir" -DTAMBLO_WERROR="${WERROR:-OFF}" >"$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log" >&2; exit 1; }
    cmake --build "$dir" -j "${JOBS:-2}" --target tamblo-sim >"$dir.build.log" 2>&1 \
        || { tail -n 40 "$dir.build.log" >&2; exit 1; }
}

# A fresh Wine prefix of our own, out of the user's ~/.wine, set up once,
# without its first-run chatter or its offers to install Mono and Gecko.
wine_prefix() {
    WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
    [ -x "$WINE" ] || { echo "tools/test-cross.sh: Wine is missing (tools/install-deps.sh cross)" >&2; exit 2; }
    export WINEPREFIX="$root/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        "$WINE" wineboot --init >/dev/null 2>&1 || true
        "$(dirname "$WINE")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
    fi
}

# check NAME RUNNER... : every golden script through "RUNNER... SCRIPT".
check() {
    name=$1
    shift
    out="$root/$name.out"
    passed=0
    for script in "$golden"/*.script "$golden"/*.recording; do
        [ -e "$script" ] || continue
        expected="${script%.*}.expected"
        "$@" "$script" >"$out.raw" 2>"$out.err" || { echo "cross: $name: $(basename "$script") exited with $?" >&2; cat "$out.err" >&2; failures=$((failures + 1)); continue; }
        normalise "$name" <"$out.raw" >"$out" || { failures=$((failures + 1)); continue; }
        if cmp -s "$expected" "$out"; then
            passed=$((passed + 1))
        else
            echo "cross: $name: $(basename "$script") differs:" >&2
            diff "$expected" "$out" | head -n 10 >&2
            failures=$((failures + 1))
        fi
    done
    echo "cross: $name: $passed of $(ls "$golden"/*.script "$golden"/*.recording 2>/dev/null | wc -l) golden runs identical"
}

# Windows programs write text files with CR LF line ends, as a Windows user
# expects; the lines themselves must be the same, and every line must end
# in exactly CR LF.
normalise() {
    if [ "$1" = windows ]; then
        awk 'BEGIN { RS = "\n" } { if (sub(/\r$/, "") != 1 || index($0, "\r")) bad = 1; print } END { exit bad }' \
            || { echo "cross: windows: a line without its CR LF" >&2; return 1; }
    else
        cat
    fi
}

for target in $targets; do
    case $target in
        aarch64)
            configure_and_build aarch64
            check aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu "$root/aarch64/sim/tamblo-sim" ;;
        armhf)
            configure_and_build armhf
            check armhf qemu-arm -L /usr/arm-linux-gnueabihf "$root/armhf/sim/tamblo-sim" ;;
        windows)
            configure_and_build windows
            wine_prefix
            check windows "$WINE" "$root/windows/sim/tamblo-sim.exe" ;;
        *) echo "tools/test-cross.sh: unknown target '$target' (aarch64, armhf or windows)" >&2; exit 2 ;;
    esac
done
[ "$failures" -eq 0 ] || { echo "cross: $failures failures" >&2; exit 1; }
