// SPDX-License-Identifier: MIT
// The game in words, for those who hear the page rather than see it: the
// canvas is described by a hidden line that says the skull's strength and
// the message open over the game, if any. It changes only when the bar does
// or a message opens or closes, never every tick, so a screen reader is not
// flooded.
const TambloDescription = (() => {
  'use strict';
  const line = document.getElementById('game-state');
  let strengthWords = '';
  const messages = new Map();  // the text of each open message, by the game's box id

  function tell() {
    const open = Array.from(messages.values());
    const last = open.length ? ' A message is open: ' + open[open.length - 1] : '';
    const text = strengthWords + last;
    if (line.textContent !== text)
      line.textContent = text;
  }

  return {
    strength(strength, full) {
      strengthWords = 'The skull\u2019s strength: ' + strength + ' of ' + full + '.';
      tell();
    },

    messageOpened(id, text) {
      messages.set(id, text);
      tell();
    },

    messageClosed(id) {
      messages.delete(id);
      tell();
    },

    noMessages() {
      messages.clear();
      tell();
    },
  };
})();
