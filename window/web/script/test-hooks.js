// SPDX-License-Identifier: MIT
// What the page's tests read and the few things they do to the page; the
// page's own code writes here and never reads it back. The game publishes
// its state at every turn of its loop (window/web/page.cpp).
const TambloTest = (() => {
  'use strict';
  // ?keep-first-frame: the pixels of the frame drawn ahead of the game's
  // code and of the game's own first frame, to compare.
  const keepFirstFrames = new URLSearchParams(location.search).has('keep-first-frame');

  // The canvas's pixels as they are now, read from a copy: the game's
  // canvas itself is never read back, which would slow its drawing.
  function pixels() {
    const canvas = document.getElementById('game');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const copyContext = copy.getContext('2d');
    copyContext.drawImage(canvas, 0, 0);
    return copyContext.getImageData(0, 0, copy.width, copy.height);
  }

  const hooks = {
    // The playfield in the recording's words, and how long the game has run;
    // the bytes of its recording, and the bytes the game holds for it.
    state: '', stateMs: NaN, recordingBytes: [0, 0],
    // Where the last replay ended.
    replayEnd: '',
    // What one tick cost while catching up: [microseconds, ticks] a catch-up.
    tickCosts: [],
    // What each seek cost, to its frame on the canvas, in milliseconds.
    seekCosts: [],
    // Moments after the navigation: the game's code ready, the first frame
    // drawn and on the screen, the game's own first frame on the screen.
    runtimeReadyMs: NaN, firstPaintMs: NaN, firstFrameMs: NaN, gameFrameMs: NaN,
    firstFrame: null, gameFirstFrame: null,

    tickCost(us, ticks) {
      hooks.tickCosts.push([us, ticks]);
      if (hooks.tickCosts.length > 1000)
        hooks.tickCosts.shift();
    },

    // Frame n is on the canvas: the first is the one drawn ahead, the second
    // the game's own. Their times are the moments they reach the screen.
    frameDrawn(n) {
      if (n === 0) {
        hooks.firstPaintMs = performance.now();
        requestAnimationFrame(() => { hooks.firstFrameMs = performance.now(); });
        if (keepFirstFrames)
          hooks.firstFrame = pixels();
      } else if (n === 1) {
        requestAnimationFrame(() => { hooks.gameFrameMs = performance.now(); });
        if (keepFirstFrames)
          hooks.gameFirstFrame = pixels();
      }
    },


    // The last frame drawn again whole, on the canvas cleared: what the
    // partial redraws before it must have left.
    redrawWhole() { TambloDrawing.redrawWhole(); },

    // For measuring: the game's clock jumps `ms` ahead, and the game catches
    // up as after a long absence.
    skipAhead(ms) { TambloLoop.skipAhead(ms); },

    // The save button's press, for when a box keeps the button out of reach.
    save() { TambloFiles.save(); },
    // And the share button's.
    share() { TambloInput.push(TambloDefinition.input.Share); },
  };
  return hooks;
})();
