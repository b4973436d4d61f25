#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Shrinks the page's JavaScript with terser:
//
//   node tools/web-minify.js GLUE PAGE_SCRIPT...
//     emscripten's glue (tamblo.js) in place: dead code dropped, every name
//     the page's own scripts do not use shortened. Every word in a
//     PAGE_SCRIPT keeps its name in the glue, so that the page still finds
//     Module, addRunDependency and whatever else it reaches for.
//   node tools/web-minify.js --page SCRIPT OUT
//     the page's own script, its comments dropped and the names inside each
//     module shortened; the names at its top level (TambloDefinition,
//     TambloDrawing, ...) and every property stay, for the glue and the
//     page's tests.
//
// terser comes from Debian's node-terser, found through NODE_PATH.
'use strict';
const fs = require('fs');

function fail(message) {
  console.error('web-minify.js: ' + message);
  process.exit(1);
}

function loadTerser() {
  try {
    return require('terser');
  } catch (error) {
    fail('terser is missing (tools/install-deps.sh web): ' + error.message);
  }
}

function read(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch (error) {
    fail(file + ': ' + error.message);
  }
}

async function glue(file, pageScripts) {
  const reserved = new Set();
  for (const script of pageScripts)
    for (const word of read(script).match(/[A-Za-z_$][\w$]*/g) || [])
      reserved.add(word);
  const result = await loadTerser().minify(read(file), {
    ecma: 2020,
    compress: { passes: 2, toplevel: true },
    mangle: { toplevel: true, reserved: Array.from(reserved).sort() },
    format: { comments: false },
  });
  fs.writeFileSync(file, result.code);
}

async function page(file, out) {
  const result = await loadTerser().minify(read(file), {
    ecma: 2020,
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false },
  });
  fs.writeFileSync(out, result.code + '\n');
}

async function main() {
  const args = process.argv.slice(2);
  if (args[0] === '--page') {
    if (args.length !== 3)
      fail('usage: web-minify.js --page SCRIPT OUT');
    return page(args[1], args[2]);
  }
  if (args.length < 2)
    fail('usage: web-minify.js GLUE PAGE_SCRIPT... | web-minify.js --page SCRIPT OUT');
  return glue(args[0], args.slice(1));
}

main().catch((error) => fail(error.message));
