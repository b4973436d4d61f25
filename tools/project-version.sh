#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints the version that CMakeLists.txt's project() gives the game: the
# release and the source tarball are named after it. Prints nothing if
# project() names none.
set -eu
cd "$(dirname "$0")/.."
sed -n 's/^project(Tamblo VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt
