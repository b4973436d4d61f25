#!/bin/sh
# SPDX-License-Identifier: MIT
# tools/check-reproducible.sh from a checkout that other users cannot enter,
# as a fresh clone in a home or a mktemp folder (mode 700) is: the second
# build, by another user when run as root, must still reach a folder of its
# own. The source tarball only, the cheapest artefact; the check as it
# stands in SOURCE_DIR, on SOURCE_DIR's last commit.
#   tests/release/private_checkout_test.sh SOURCE_DIR
# Needs git, faketime and diffoscope (make check-reproducible installs them).
set -eu
source_dir=$(cd "${1:?usage: private_checkout_test.sh SOURCE_DIR}" && pwd)
private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
chmod 700 "$private"
git clone -q --no-hardlinks "$source_dir" "$private/tamblo"
git -C "$private/tamblo" checkout -q "$(git -C "$source_dir" rev-parse HEAD)"
cp "$source_dir/tools/check-reproducible.sh" "$private/tamblo/tools/"
"$private/tamblo/tools/check-reproducible.sh" source
