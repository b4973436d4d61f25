// SPDX-License-Identifier: MIT
// The web page played in headless Chromium: what the page shows, how it
// plays, and that it plays the same game as the simulator and the Qt window.
// Node's own test runner runs them, in this one process, one after another
// against one server and one browser (fixture.mjs):
//
//   node [--test-name-pattern=PATTERN] web-test.mjs
//        --site DIR --sim TAMBLO_SIM --qt-frame PNG --golden RECORDING --nested RECORDING
//        --out DIR [--seek-bench SEEK_BENCH]
//
// tests/web/run.sh gives it these. --test-name-pattern (a regular expression,
// and it may be given more than once) runs only the tests it matches; a
// file of tests (NAME.test.mjs) run in place of this one runs only its own.
// Prints each test's outcome, the page's measured figures and the runner's
// count of tests passed and failed; exits non-zero when a test failed.
//
// Each subject has its file; they run in this order, the first frame's
// figures first, while the machine is still quiet.
import './loading.test.mjs';
import './play.test.mjs';
import './recordings.test.mjs';
import './offline.test.mjs';
import './screens.test.mjs';
import './access.test.mjs';
import './replay-bar.test.mjs';
import './links.test.mjs';
import './audits.test.mjs';
