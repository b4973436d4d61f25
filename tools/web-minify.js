#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Shrinks emscripten's JavaScript glue (tamblo.js) in place with terser:
// dead code dropped, every name the page's own scripts do not use shortened.
//
//   node tools/web-minify.js GLUE PAGE_SCRIPT...
//
// Every word in a PAGE_SCRIPT keeps its name in the glue, so that the page
// still finds Module, addRunDependency and whatever else it reaches for.
// terser comes from Debian's node-terser, found through NODE_PATH.
'use strict';
const fs = require('fs');

function fail(message) {
  console.error('web-minify.js: ' + message);
  process.exit(1);
}

async function main() {
  const [glue, ...pageScripts] = process.argv.slice(2);
  if (!glue || pageScripts.length === 0)
    fail('usage: web-minify.js GLUE PAGE_SCRIPT...');
  let terser;
  try {
    terser = require('terser');
  } catch (error) {
    fail('terser is missing (tools/install-deps.sh web): ' + error.message);
  }
  const reserved = new Set();
  for (const script of pageScripts)
    for (const word of fs.readFileSync(script, 'utf8').match(/[A-Za-z_$][\w$]*/g) || [])
      reserved.add(word);
  const result = await terser.minify(fs.readFileSync(glue, 'utf8'), {
    ecma: 2020,
    compress: { passes: 2, toplevel: true },
    mangle: { toplevel: true, reserved: Array.from(reserved).sort() },
    format: { comments: false },
  });
  fs.writeFileSync(glue, result.code);
}

main().catch((error) => fail(error.message));
