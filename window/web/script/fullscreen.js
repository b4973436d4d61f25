// SPDX-License-Identifier: MIT
// The full screen button, where the browser can show a page full screen:
// the whole page goes, so the controls stay with the game, which grows to
// fill the screen as it fills any window.
const TambloFullscreen = (() => {
  'use strict';
  const button = document.getElementById('fullscreen');

  function label() {
    button.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  }

  function toggle() {
    const asked = document.fullscreenElement ? document.exitFullscreen()
      : document.documentElement.requestFullscreen();
    // Refused (no gesture, or a frame that may not): the page stays as it is.
    asked.catch(() => {});
  }

  return {
    listen() {
      if (!document.fullscreenEnabled)
        return;
      button.hidden = false;
      button.addEventListener('click', toggle);
      document.addEventListener('fullscreenchange', label);
    },
  };
})();
