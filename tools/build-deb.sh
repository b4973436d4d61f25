#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian source and binary packages the way a distribution
# does: from the source tarball (tools/source-tarball.sh), unpacked afresh,
# with dpkg-buildpackage. Writes into OUT_DIR the source tarball, the
# source package (tamblo_VERSION.dsc, tamblo_VERSION.tar.xz) and the binary
# packages, .buildinfo and .changes of the build; then runs lintian on them
# unless LINTIAN=no.
#   tools/build-deb.sh [OUT_DIR]    # default: build-deb
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through (nocheck skips the
# tests). Needs the packages of tools/install-deps.sh package.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out_dir=${1:-build-deb}
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$("$root/tools/source-date-epoch.sh")}"

tarball=$("$root/tools/source-tarball.sh" "$out_dir")
tree=$(basename "$tarball" .tar.gz)
# What the tree holds goes into the source package as it lies: the modes
# are the tarball's, whatever the umask of whoever builds.
umask 022
rm -rf "${out_dir:?}/$tree"
tar -C "$out_dir" --same-permissions -xzf "$tarball"
start=$(date +%s)
(cd "$out_dir/$tree" && dpkg-buildpackage --build=full --no-sign -j"${JOBS:-2}")
echo "build-deb.sh: dpkg-buildpackage took $(( $(date +%s) - start )) s"
rm -rf "${out_dir:?}/$tree"

# The programs as packaged: no RUNPATH (they use the system's libraries
# only), the hardening features hardening-check knows, and the documents the
# man pages name, under those names.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$(ls "$out_dir"/tamblo_*.deb)" "$unpacked"
for program in "$unpacked"/usr/games/*; do
    if readelf -d "$program" | grep -E '\((RUNPATH|RPATH)\)'; then
        echo "build-deb.sh: $(basename "$program") carries a RUNPATH" >&2
        exit 1
    fi
done
if command -v hardening-check >/dev/null 2>&1; then
    # Not control-flow protection: the objects are built with -fcf-protection
    # (debian/rules), but bookworm's glibc start files (crt1.o, crti.o) carry
    # no CET note, so the linker leaves it out of every program. Fortified
    # functions are asked of tamblo-sim only: tamblo is built with the same
    # -D_FORTIFY_SOURCE=2, but in none of its few calls that could be checked
    # (read, memcpy, memset, memmove) does the compiler both know the
    # buffer's size and not already know the call is safe, so none takes its
    # checked form, which hardening-check reads as "no".
    hardening-check --nocfprotection "$unpacked"/usr/games/tamblo-sim
    hardening-check --nocfprotection --nofortify "$unpacked"/usr/games/tamblo
else
    echo "build-deb.sh: hardening-check (devscripts) is missing: not checked" >&2
fi
for page in "$unpacked"/usr/share/man/man6/*.6.gz; do
    for named in $(zcat "$page" | grep -o '/usr/share/doc/tamblo/[A-Za-z0-9._-]*' | sort -u); do
        if [ ! -e "$unpacked$named" ]; then
            echo "build-deb.sh: $(basename "$page") names $named, which the package does not install" >&2
            exit 1
        fi
    done
done

if [ "${LINTIAN:-yes}" != no ]; then
    changes=$(ls "$out_dir"/tamblo_*.changes)
    # The .changes names the .dsc and every .deb: lintian checks them all.
    # A warning fails the build as an error does.
    lintian --fail-on error,warning --display-info "$changes"
fi
ls "$out_dir"
