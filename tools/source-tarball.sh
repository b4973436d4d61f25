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

# A copy of the tracked files, for tar to find in a folder: given a list,
# tar keeps its order and leaves out the folders; given a folder, it adds
# every folder and sorts each one's names bytewise (--sort=name). The copy's
# own folder stays out, named by what it holds. git may be run by another
# user than the checkout's owner (a rebuild under a different name): the
# folder is trusted for this one listing.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
git -c safe.directory="$root" ls-files -z \
    | tar --create --null --no-recursion --files-from=- | tar --extract --directory="$stage"

cd "$stage"
# shellcheck disable=SC2046  # the names at the top carry no spaces
LC_ALL=C tar --create --format=gnu --sort=name --transform="s,^,$name/," \
    --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --mode=u=rwX,go=rX $(LC_ALL=C ls -A) \
    | gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
