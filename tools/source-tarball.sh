#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes OUT_DIR/tamblo-VERSION.tar.gz: every file git tracks, as it stands
# in the working tree, under tamblo-VERSION/. The same files give the same
# bytes whoever makes it, wherever and whenever: names sorted bytewise,
# every time SOURCE_DATE_EPOCH (tools/source-date-epoch.sh), owner root,
# modes 644 and 755 whatever the umask of the checkout, no gzip name or time.
#   tools/source-tarball.sh [OUT_DIR]    # default: build
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out_dir=${1:-build}
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)
cd "$root"
version=$(tools/project-version.sh)
[ -n "$version" ] || { echo "source-tarball.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(tools/source-date-epoch.sh)}
name=tamblo-$version
tarball=$out_dir/$name.tar.gz

# The tracked files and every folder above them, in bytewise order. git
# may be run by another user than the checkout's owner (a rebuild under a
# different name): the folder is trusted for this one listing.
git -c safe.directory="$root" ls-files -z | tr '\0' '\n' | awk -F/ '{
    path = ""
    for (i = 1; i < NF; i++) {
        path = path (i > 1 ? "/" : "") $i
        if (!(path in seen)) { seen[path] = 1; print path }
    }
    print
}' | LC_ALL=C sort >"$tarball.list"

LC_ALL=C tar --create --format=gnu --no-recursion --files-from="$tarball.list" \
    --transform="s,^,$name/," --owner=0 --group=0 --numeric-owner \
    --mtime="@$epoch" --mode=u=rwX,go=rX | gzip -9n >"$tarball.part"
rm "$tarball.list"
mv "$tarball.part" "$tarball"
echo "$tarball"
