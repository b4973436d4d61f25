#!/bin/sh
# SPDX-License-Identifier: MIT
# The size of everything the project ships, as far as it is built:
#
#   tools/sizes.sh BUILD WINDOWS_BUILD WEB
#
# BUILD holds the native tamblo and tamblo-sim (make all), WINDOWS_BUILD
# tamblo.exe and, after make windows-installer, the installer and the zip,
# WEB the page (make web). Each file's bytes as built; a native program's
# also without its symbols (as the package installs it); each of the page's
# files also compressed as a server may send it (gzip -9), and the page's
# whole. What is not built is said so.
set -eu
[ $# -eq 3 ] || { echo "usage: tools/sizes.sh BUILD WINDOWS_BUILD WEB" >&2; exit 2; }
build=$1 windows=$2 web=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

row() {  # NAME BYTES STRIPPED GZIP
    printf '| %-34s | %10s | %10s | %10s |\n' "$1" "$2" "$3" "$4"
}
bytes() { wc -c <"$1" | tr -d ' '; }
gzipped() { gzip -9 -n -c "$1" | wc -c | tr -d ' '; }
stripped() {
    strip -o "$scratch/stripped" "$1" 2>/dev/null && bytes "$scratch/stripped" || echo "?"
}
missing() { row "$1" "not built" "" "($2)"; }

row "file" "bytes" "stripped" "gzip -9"
row "----" "-----" "--------" "-------"
for program in window/tamblo sim/tamblo-sim; do
    case $program in
        window/*) name="tamblo (Qt, native)" ;;
        *) name="tamblo-sim (native)" ;;
    esac
    if [ -f "$build/$program" ]; then
        row "$name" "$(bytes "$build/$program")" "$(stripped "$build/$program")" ""
    else
        missing "$name" "make all"
    fi
done

if [ -f "$windows/tamblo.exe" ]; then
    row "tamblo.exe" "$(bytes "$windows/tamblo.exe")" "" "$(gzipped "$windows/tamblo.exe")"
else
    missing "tamblo.exe" "make windows"
fi
found=""
for file in "$windows"/tamblo-*-setup.exe "$windows"/tamblo-*-windows.zip; do
    [ -f "$file" ] || continue
    row "$(basename "$file")" "$(bytes "$file")" "" ""
    found=yes
done
[ -n "$found" ] || missing "installer, zip" "make windows-installer"

if [ -d "$web" ] && [ -n "$(ls "$web")" ]; then
    total=0 total_gz=0
    for file in "$web"/*; do
        [ -f "$file" ] || continue
        size=$(bytes "$file") size_gz=$(gzipped "$file")
        row "page: $(basename "$file")" "$size" "" "$size_gz"
        total=$((total + size)) total_gz=$((total_gz + size_gz))
    done
    row "page: the whole" "$total" "" "$total_gz"
else
    missing "page" "make web"
fi
