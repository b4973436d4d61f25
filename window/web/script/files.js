// SPDX-License-Identifier: MIT
// Recordings in and out of the page: one chosen or dropped on the page goes
// to the game to replay; the save button downloads the game so far.
const TambloFiles = (() => {
  'use strict';
  const { Save, Replay } = TambloDefinition.input;

  // The recording waits here, with what the page's lines call it (the
  // file's name, or nothing for a link), until the game takes it
  // (page::TakeGivenRecording); of two given at once the later one replays.
  function replayBytes(bytes, name = '') {
    files.given = { bytes, name };
    TambloInput.push(Replay);
  }

  // A file may hold a recording, a compact recording or a link, whatever
  // its name.
  function replay(file) {
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      if (!TambloLink.replayText(bytes))
        replayBytes(bytes, file.name);
    },
      (error) => TambloStart.status(TambloDefinition.words.fileUnreadable + error.message));
  }

  // The button opens the browser's file chooser, through the hidden input.
  function listenToChooser() {
    const chooser = document.getElementById('replay');
    document.getElementById('replay-button').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', (event) => {
      if (event.target.files.length)
        replay(event.target.files[0]);
      event.target.value = '';
    });
  }

  function listenToDrops() {
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dragging');
      if (event.dataTransfer.files.length)
        replay(event.dataTransfer.files[0]);
    });
  }

  const files = {
    // The game so far, as a recording: the game writes it and downloads it.
    save() { TambloInput.push(Save); },

    // The recording given last, until the game takes it.
    given: null,
    take() {
      const given = files.given;
      files.given = null;
      return given;
    },

    // A recording in bytes (a link's), replayed as a chosen file is.
    replayBytes,

    // A greyed button says why beside it, and to a screen reader through
    // its description. Sharing makes a link of what Save saves: it goes
    // with it.
    setSaving(possible, whyNot) {
      document.getElementById('save').disabled = !possible;
      document.getElementById('share').disabled = !possible;
      document.getElementById('save-note').textContent = possible ? '' : whyNot;
    },

    // The recording in parts, as the game holds it.
    download(parts) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob(parts, { type: 'text/plain' }));
      link.download = 'tamblo.recording';
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },

    listen() {
      document.getElementById('save').addEventListener('click', files.save);
      listenToChooser();
      listenToDrops();
    },
  };
  return files;
})();
