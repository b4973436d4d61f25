#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints SOURCE_DATE_EPOCH for this source: the time of the newest entry of
# debian/changelog, as dpkg-buildpackage takes it. Every artefact of a
# release is stamped with it, so that a rebuild from the same source, on any
# day, gives the same bytes.
set -eu
cd "$(dirname "$0")/.."
stamp=$(sed -n 's/^ -- .*>  //p' debian/changelog | head -n 1)
[ -n "$stamp" ] || { echo "source-date-epoch.sh: no trailer line in debian/changelog" >&2; exit 1; }
date -u -d "$stamp" +%s
