#!/bin/sh
# SPDX-License-Identifier: MIT
# The web page's tests in headless Chromium (`make test-web` builds what they
# need first):
#   tests/web/run.sh SITE_DIR BUILD_DIR [NODE_TEST_OPTION...]
# SITE_DIR is `make web`'s output; BUILD_DIR a native build with tamblo-sim
# and qt-first-frame. The test's npm packages are installed as pinned in
# package-lock.json. Options after BUILD_DIR go to Node's test runner: to run
# only some tests, name them by a regular expression, for example
#   tests/web/run.sh build-web build --test-name-pattern='replay bar'
set -eu
[ $# -ge 2 ] || { echo "usage: tests/web/run.sh SITE_DIR BUILD_DIR [NODE_TEST_OPTION...]" >&2; exit 2; }
site=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
shift 2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for needed in "$site/index.html" "$site/tamblo.wasm" "$build/sim/tamblo-sim" "$build/tests/web/qt-first-frame"; do
    [ -e "$needed" ] || { echo "run.sh: $needed is missing (make test-web builds it)" >&2; exit 2; }
done
command -v chromium >/dev/null || { echo "run.sh: chromium is missing (tools/install-deps.sh web)" >&2; exit 2; }

start=$(date +%s)
out=$(mktemp -d "${TMPDIR:-/tmp}/tamblo-web-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
if [ ! -d "$here/node_modules/playwright-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$out" "$build/tests/web/qt-first-frame" "$out/qt-frame.png"
status=0
node "$@" "$here/web-test.mjs" --site "$site" --sim "$build/sim/tamblo-sim" --qt-frame "$out/qt-frame.png" \
    --seek-bench "$build/bench/seek_bench" \
    --golden "$root/tests/sim/golden/win-played.recording" \
    --nested "$root/tests/window/common/nested-boxes.recording" --out "${TAMBLO_WEB_TEST_OUT:-$out}" || status=$?
echo "web tests: $(( $(date +%s) - start )) s"
exit $status
