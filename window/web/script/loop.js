// SPDX-License-Identifier: MIT
// When the game's loop runs: the page calls the game's step (tamblo_step)
// at the time the step asked for, or at once when the player does something,
// and the step says when to call next. Nothing of the game waits inside it.
const TambloLoop = (() => {
  'use strict';
  const soon = new MessageChannel();  // at once, after the page's own events: no 4 ms clamp
  let ahead = 0;  // how far a test moved the clock
  let running = false;
  let timer = 0;  // the next step's timeout, when one is set
  let queued = false;  // a step is queued to run as soon as possible

  function now() { return performance.now() + ahead; }

  function step() {
    clearTimeout(timer);
    timer = 0;
    queued = false;
    if (!running)
      return;
    const waitMs = Module._tamblo_step();
    if (waitMs < 0)
      running = false;  // the game failed, and the page says so
    else if (waitMs > 0)
      timer = setTimeout(step, waitMs);
    else
      stepSoon();
  }

  function stepSoon() {
    if (!running || queued)
      return;
    clearTimeout(timer);
    timer = 0;
    queued = true;
    soon.port2.postMessage(null);
  }
  soon.port1.onmessage = step;

  return {
    now,
    // Once the game's code has made the game: its first step, at once.
    start() {
      running = true;
      step();
    },
    // The player did something: the game hears of it now, not at its next tick.
    wake: stepSoon,
    skipAhead(ms) {
      ahead += ms;
      stepSoon();
    },
  };
})();
