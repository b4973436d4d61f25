// SPDX-License-Identifier: MIT
// The page's start: the pictures load while the game's code does, the first
// frame is drawn as soon as the pictures are there, and the game starts once
// both are. Also what the game reads of the page's address, and the lines
// under the game: a status, or why the game could not start.
const TambloStart = (() => {
  'use strict';
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById('game');

  const start = {
    option(name) {
      const value = query.get(name);
      return value === null || value === '' ? NaN : Number(value);
    },

    queryText(name) { return query.get(name); },

    status(text) { document.getElementById('status').textContent = text; },

    fail(text) {
      if (document.getElementById('failure'))
        return;
      const failure = document.createElement('p');
      failure.id = 'failure';
      failure.textContent = 'Tamblo could not start: ' + text;
      canvas.replaceWith(failure);
      for (const id of ['controls', 'deck', 'how'])
        document.getElementById(id).remove();
    },
  };

  // The game's code loads while the pictures do, but starts only once they
  // are all there: a game with a picture missing would be unplayable. The
  // game cannot draw before the frame drawn ahead: it waits for the same
  // pictures, and hears of them after it.
  function begin() {
    const loaded = TambloDrawing.loadPictures();
    const root = document.documentElement.style;
    root.setProperty('--client-width', String(TambloDefinition.clientWidth));
    root.setProperty('--client-height', String(TambloDefinition.clientHeight));
    loaded.then(TambloDrawing.drawFirstFrame, (error) => start.fail(error.message));
    window.Module = {
      preRun: [() => {
        Module.addRunDependency('pictures');
        loaded.then(() => Module.removeRunDependency('pictures'), () => {});
      }],
      onAbort: (what) => start.fail(String(what)),
      onRuntimeInitialized: () => { TambloTest.runtimeReadyMs = performance.now(); },
      postRun: [TambloLoop.start, TambloLink.listen],
    };
    const script = document.createElement('script');
    script.src = 'tamblo.js';
    script.onerror = () => start.fail('cannot load tamblo.js');
    document.body.append(script);
    TambloDrawing.listen();
    TambloInput.listen();
    TambloFiles.listen();
    TambloReplayBar.listen();
    TambloFullscreen.listen();
  }

  begin();
  return start;
})();
