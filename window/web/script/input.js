// SPDX-License-Identifier: MIT
// What the player does to the game, queued for the game's loop to take: the
// keyboard, the mouse, and a finger on a touch screen, which steers the
// paddle along the core's steering row and launches with a tap. Also the
// pointer over the canvas, as the game asks.
const TambloInput = (() => {
  'use strict';
  const Definition = TambloDefinition;
  const Width = Definition.clientWidth, Height = Definition.clientHeight;
  const { KeyDown, MousePress, MouseMove, MouseRelease, ActivationLost, Replay } = Definition.input;
  const TapMs = 300, TapTravel = 10;
  const GameKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Enter', ' ']);
  // Keys that would scroll the page, and steer a replay instead.
  const ReplayKeys = new Set(['Home', 'End', 'PageUp', 'PageDown']);
  const canvas = document.getElementById('game');
  const queue = [];
  let leftDown = false, mousePointer = null;
  let touch = null;

  function push(kind, a = 0, b = 0, c = 0, d = 0) {
    queue.push([kind, a, b, c, d]);
    TambloLoop.wake();
  }

  // Client coordinates: the game's pixels from the canvas's top-left corner,
  // whatever the canvas's size on the screen.
  function at(event) {
    const rect = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - rect.left) * Width / rect.width),
      Math.floor((event.clientY - rect.top) * Height / rect.height)];
  }

  function capturePointer(on) {
    if (mousePointer === null)
      return;
    try {
      if (on)
        canvas.setPointerCapture(mousePointer);
      else if (canvas.hasPointerCapture(mousePointer))
        canvas.releasePointerCapture(mousePointer);
    } catch (e) {
      // The pointer is no longer down: nothing to hold.
    }
  }

  function touchStart(event) {
    event.preventDefault();
    const [x, y] = at(event);
    touch = { id: event.pointerId, x, y, time: performance.now() };
    push(MouseMove, 0, x, Definition.touchSteeringRow, 0);
  }

  function touchMove(event) {
    if (!touch || event.pointerId !== touch.id)
      return;
    push(MouseMove, 0, at(event)[0], Definition.touchSteeringRow, 0);
  }

  // A short touch that hardly moved is a tap: a click, which launches.
  function touchEnd(event) {
    if (!touch || event.pointerId !== touch.id)
      return;
    const [x, y] = at(event);
    if (performance.now() - touch.time < TapMs && Math.hypot(x - touch.x, y - touch.y) < TapTravel) {
      push(MousePress, 0, x, Definition.touchSteeringRow, 0);
      push(MouseRelease, 0, 0, 0, 0);
    }
    touch = null;
  }

  // The keys a focused control acts on itself: a slider's and a list's
  // arrows, Home, End and pages (and the list's Enter), a button's Space and
  // Enter, which press it.
  function ownKey(control, key) {
    if (control.matches('input, select'))
      return /^(Arrow|Home$|End$|Page)/.test(key) || (key === 'Enter' && control.matches('select'));
    return control.matches('button') && (key === ' ' || key === 'Enter');
  }

  // A box is modal: the game drops what reaches it while one is open. The
  // page's own controls keep their keys in a live game; while a replay plays
  // its keys steer it wherever the focus is, but for those a focused control
  // needs itself (Esc, which takes the game over, is never one).
  function listenToKeys() {
    window.addEventListener('keydown', (event) => {
      const replaying = TambloReplayBar.active();
      if (event.target.closest && event.target.closest('#controls, #deck')
          && (!replaying || ownKey(event.target, event.key)))
        return;
      if (GameKeys.has(event.key) || (replaying && ReplayKeys.has(event.key)))
        event.preventDefault();  // no scrolling, no list opening, no button pressed
      push(KeyDown, event.keyCode);
    });
    window.addEventListener('blur', () => push(ActivationLost));
  }

  function listenToPointers() {
    // The left button's state, wherever it changes.
    for (const kind of ['mousedown', 'mouseup', 'mousemove'])
      window.addEventListener(kind, (event) => { leftDown = (event.buttons & 1) !== 0; }, true);
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'touch')
        return touchStart(event);
      mousePointer = event.pointerId;
      // A left press captures the mouse until its release, as on the desktop;
      // the game's router decides which moves reach the game meanwhile.
      if (event.button === 0)
        capturePointer(true);
    });
    canvas.addEventListener('mousedown', (event) => {
      event.preventDefault();  // no autoscroll, no text selection
      canvas.focus();
      const [x, y] = at(event);
      push(MousePress, event.button, x, y, leftDown ? 1 : 0);
    });
    canvas.addEventListener('mouseup', (event) => push(MouseRelease, event.button, 0, 0, leftDown ? 1 : 0));
    canvas.addEventListener('pointermove', (event) => {
      if (event.pointerType === 'touch')
        return touchMove(event);
      const [x, y] = at(event);
      push(MouseMove, 0, x, y, (event.buttons & 1) ? 1 : 0);
    });
    canvas.addEventListener('pointerup', (event) => { if (event.pointerType === 'touch') touchEnd(event); });
    canvas.addEventListener('pointercancel', () => { touch = null; });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  return {
    push,

    // Moves up to `max` queued inputs into the game's memory at `index`
    // (32-bit numbers); how many. A recording given ends them: what follows
    // it goes to the game that plays once the recording is replayed or
    // refused.
    take(heap, index, max) {
      let count = 0;
      while (count < Math.min(queue.length, max)) {
        heap.set(queue[count], index + Definition.inputNumbers * count);
        if (queue[count++][0] === Replay)
          break;
      }
      queue.splice(0, count);
      return count;
    },

    showPointer(on) {
      canvas.style.cursor = on ? 'default' : 'none';
    },

    capturePointer,

    leftButtonDown() { return leftDown; },

    listen() {
      listenToKeys();
      listenToPointers();
    },
  };
})();
