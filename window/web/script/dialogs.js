// SPDX-License-Identifier: MIT
// The game's message and error boxes, one <dialog> each by the id the game
// gave it. Whatever the player does to a box (OK, Enter, Space; Esc, its
// close control) is queued for the game, which decides: a box closes only
// when the game closes it. Each is modal over the page and over the boxes
// opened before it. A box is an alert dialog, named by its caption and
// described by its text, so a screen reader says both as the box opens.
const TambloDialogs = (() => {
  'use strict';
  const { BoxAnswered } = TambloDefinition.input;
  const canvas = document.getElementById('game');
  const main = document.querySelector('main');
  const open = new Map();  // the dialog of each id, in the order they opened

  function button(className, text) {
    const made = document.createElement('button');
    made.type = 'button';
    made.className = className;
    made.textContent = text;
    return made;
  }

  // The player's way into a box: its OK, or the box itself while its OK is
  // disabled.
  function focusInto(dialog) {
    const ok = dialog.querySelector('.ok');
    (ok.disabled ? dialog : ok).focus();
  }

  function make(id, error, text, held) {
    const dialog = document.createElement('dialog');
    dialog.className = error ? 'box error' : 'box';
    dialog.tabIndex = -1;  // a held box has the keyboard itself: its OK is disabled
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-labelledby', 'box-' + id + '-caption');
    dialog.setAttribute('aria-describedby', 'box-' + id + '-text');
    const caption = document.createElement('h2');
    caption.className = 'caption';
    caption.id = 'box-' + id + '-caption';
    caption.textContent = TambloDefinition.title;
    const closer = button('close', '\u00d7');
    closer.tabIndex = -1;
    closer.addEventListener('mousedown', (event) => event.preventDefault());  // keeps the focus where it is
    closer.title = 'Close';
    closer.setAttribute('aria-label', 'Close');
    const message = document.createElement('p');
    message.id = 'box-' + id + '-text';
    message.textContent = text;
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const ok = button('ok', 'OK');
    ok.disabled = held;
    buttons.append(ok);
    dialog.append(caption, closer, message, buttons);
    const answer = (pressedOk) => TambloInput.push(BoxAnswered, id, pressedOk ? 1 : 0);
    ok.addEventListener('click', () => answer(true));
    closer.addEventListener('click', () => answer(false));
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); answer(false); });
    dialog.addEventListener('keydown', (event) => {
      // A replay holds its boxes, and its keys steer it from them too: Space
      // pauses it rather than answering. Esc still takes the game over, and
      // Tab moves through the page.
      if (TambloReplayBar.active() && !['Enter', 'Escape', 'Tab'].includes(event.key)) {
        event.preventDefault();
        event.stopPropagation();
        TambloInput.push(TambloDefinition.input.KeyDown, event.keyCode);
        return;
      }
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
        event.preventDefault();
        answer(event.key !== 'Escape');
      }
      event.stopPropagation();
    });
    return dialog;
  }

  // A box the replay holds leaves the replay's bar within reach (the game
  // hears no player then anyway); the player's own box is modal.
  function showAs(dialog, held) {
    if (dialog.open && dialog.matches(':modal') === !held)
      return;
    dialog.close();
    if (held)
      dialog.show();
    else
      dialog.showModal();
  }

  function remove(dialog) {
    dialog.close();
    dialog.remove();
  }

  return {
    open(id, error, text, held) {
      const dialog = make(id, error, text, held);
      main.append(dialog);  // inside the page's landmark, as all its content
      showAs(dialog, held);
      focusInto(dialog);
      open.set(id, dialog);
      TambloDescription.messageOpened(id, text);
    },

    // The keyboard goes back to the box under it, or to the game.
    close(id) {
      const dialog = open.get(id);
      if (!dialog)
        return;
      open.delete(id);
      remove(dialog);
      TambloDescription.messageClosed(id);
      const under = Array.from(open.values()).pop();
      if (under)
        focusInto(under);
      else
        canvas.focus();
    },

    setHeld(id, held) {
      const dialog = open.get(id);
      if (!dialog)
        return;
      dialog.querySelector('.ok').disabled = held;
      showAs(dialog, held);
      if (dialog.contains(document.activeElement))
        focusInto(dialog);
    },

    closeAll() {
      for (const dialog of open.values())
        remove(dialog);
      open.clear();
      TambloDescription.noMessages();
    },
  };
})();
