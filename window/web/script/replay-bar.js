// SPDX-License-Identifier: MIT
// The bar under the game while a replay drives it: play and pause, a slider
// to seek, the speed, the time, taking the game over, and, while the
// recording is still being checked behind the replay, how far that is. The core says
// where the replay stands and in which words (WebForm::ShowReplay); the bar
// queues what the player asks of it for the core, which decides.
const TambloReplayBar = (() => {
  'use strict';
  const Definition = TambloDefinition;
  const { ReplayCommand, ReplaySeek, ReplaySpeed } = Definition.input;
  const bar = document.getElementById('replay-bar');
  const playPause = document.getElementById('replay-play');
  const slider = document.getElementById('replay-seek');
  const speed = document.getElementById('replay-speed');
  const time = document.getElementById('replay-time');
  // While a replay plays, the line on how to play with the keys gives the
  // replay's; a finger has the bar.
  const how = document.querySelector('#how .desk');
  const howToPlay = how.textContent;
  const checking = document.getElementById('replay-check');
  let replaying = false;
  let dragging = false;  // the slider follows the finger, not the replay, until let go

  // A replay begun from the page's buttons (a recording chosen) gives the
  // game the keys, so that Space pauses rather than opens the chooser again;
  // one that ends with the focus on the bar gives it back to the game.
  function focusGame(nowReplaying) {
    const from = nowReplaying && !replaying ? '#controls, #saving' : !nowReplaying && replaying ? '#replay-bar' : null;
    if (from && document.activeElement?.closest(from))
      document.getElementById('game').focus();
  }

  function showSpeeds() {
    Definition.replaySpeeds.forEach((label, index) => speed.add(new Option(label, String(index))));
  }

  function listen() {
    slider.step = String(Definition.replayStepMs);  // the moment shown moves in these steps
    playPause.addEventListener('click', () => TambloInput.push(ReplayCommand, Definition.replayCommand.PlayPause));
    document.getElementById('replay-take-over').addEventListener('click',
      () => TambloInput.push(ReplayCommand, Definition.replayCommand.TakeOver));
    speed.addEventListener('change', () => TambloInput.push(ReplaySpeed, Number(speed.value)));
    // The core is quick to seek: the game follows the slider as it moves.
    slider.addEventListener('input', () => TambloInput.push(ReplaySeek, Number(slider.value)));
    slider.addEventListener('pointerdown', () => { dragging = true; });
    for (const kind of ['pointerup', 'pointercancel', 'change'])
      slider.addEventListener(kind, () => { dragging = false; });
  }

  return {
    // Whether a replay drives the game: its keys then go to the core, even
    // from a message it holds.
    active() { return replaying; },

    show(view) {
      focusGame(view.replaying);
      if (view.replaying !== replaying)
        how.textContent = view.replaying ? Definition.words.replayKeys : howToPlay;
      replaying = view.replaying;
      bar.hidden = !view.replaying;
      if (!view.replaying)
        return;
      playPause.textContent = view.paused ? 'Play' : 'Pause';
      // On a whole step, so that the slider's end reaches the recording's.
      slider.max = String(Math.ceil(view.lengthMs / Definition.replayStepMs) * Definition.replayStepMs);
      if (!dragging)
        slider.value = String(view.atMs);
      slider.setAttribute('aria-valuetext', view.timeText);
      speed.value = String(view.speed);
      time.textContent = view.barText;
      // While the recording is still being checked, and how far.
      checking.textContent = view.checkText;
      checking.hidden = view.checkText === '';
    },

    listen() {
      showSpeeds();
      listen();
    },
  };
})();
