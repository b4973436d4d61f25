#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes every artefact of a release from the last commit and writes them to
# OUT_DIR/tamblo-VERSION/:
#   tamblo-VERSION.tar.gz              the source
#   tamblo_VERSION.dsc, .tar.xz        the Debian source package
#   tamblo_VERSION_ARCH.deb            the Debian package, and its .buildinfo
#   tamblo-VERSION-setup.exe           the Windows installer
#   tamblo-VERSION-windows.zip         the Windows program, without installing
#   tamblo-VERSION-web.tar.gz          the web page (build-web/), for any static server
#   tamblo-VERSION-notes.md            this version's part of NEWS.md
#   SHA256SUMS                         the checksums of all the above but the .buildinfo
# Every artefact rebuilds to the byte (tools/check-reproducible.sh), so a
# second release of the same commit writes the same SHA256SUMS. The
# .buildinfo is the exception by design: it records this build's date and
# machine, and lists the checksums of the Debian files itself.
#   tools/release.sh [OUT_DIR]    # default: dist
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out_root=${1:-dist}
cd "$root"
version=$(tools/project-version.sh)
release_date=$(sed -n 's/^set(TAMBLO_RELEASE_DATE \([0-9-]*\))$/\1/p' CMakeLists.txt)
cmake -DSOURCE_DIR="$root" -DVERSION="$version" -DRELEASE_DATE="$release_date" \
    -P cmake/CheckReleaseRecords.cmake
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release.sh: commit your changes first: a release is made of a commit" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(tools/source-date-epoch.sh)}"
work=$root/build-release
mkdir -p "$out_root"
out=$(cd "$out_root" && pwd)/tamblo-$version
rm -rf "$work" "$out"
mkdir -p "$work" "$out"
start=$(date +%s)
say() { echo "release: $* ($(( $(date +%s) - start )) s)"; }

tools/build-deb.sh "$work/deb"
say "the source tarball and the Debian packages"
cp "$work/deb/tamblo-$version.tar.gz" "$work/deb/tamblo_$version.dsc" "$work/deb/tamblo_$version.tar.xz" \
    "$work"/deb/tamblo_"$version"_*.deb "$work"/deb/tamblo_"$version"_*.buildinfo "$out/"

make windows-installer WINDOWS_BUILD="$work/windows" JOBS="${JOBS:-2}"
cp "$work/windows/tamblo-$version-setup.exe" "$work/windows/tamblo-$version-windows.zip" "$out/"
say "the Windows installer and zip"

make web WEB="$work/web/tamblo-$version-web" WEB_BUILD="$work/web-cmake" JOBS="${JOBS:-2}"
LC_ALL=C tar --create --format=gnu --sort=name --directory="$work/web" --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" --mode=u=rwX,go=rX "tamblo-$version-web" \
    | gzip -9n >"$out/tamblo-$version-web.tar.gz"
say "the web page"

# This version's section of NEWS.md, from its heading to the next one.
awk -v heading="## $version " '
    index($0, heading) == 1 { printing = 1; print "# Tamblo " substr($0, 4); next }
    printing && /^## / { exit }
    printing { print }
' NEWS.md >"$out/tamblo-$version-notes.md"
[ -s "$out/tamblo-$version-notes.md" ] || { echo "release.sh: no section '## $version' in NEWS.md" >&2; exit 1; }

(cd "$out" && ls | grep -v -e '^SHA256SUMS$' -e '\.buildinfo$' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
say "done"
ls -l "$out"
cat "$out/SHA256SUMS"
