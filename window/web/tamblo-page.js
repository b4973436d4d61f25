// SPDX-License-Identifier: MIT
// The page's half of the game: it draws each frame the window core describes
// (three primitives: fill a rectangle, a picture at a place, a clipped
// text), shows its message boxes, and queues what the player does for the game's loop to
// take (window/web/page.cpp holds the other half of each call). It never
// calls into the game.
'use strict';

var TambloPage = (function () {
  // Everything of the game's own (its size, the touch's steering row, the
  // pictures' names, the numbers of the inputs, where a recording goes) comes
  // from the window core's definitions: the build writes TambloDefinition
  // ahead of this script. What to draw comes from the core, frame by frame.
  const Definition = TambloDefinition;
  const Width = Definition.clientWidth, Height = Definition.clientHeight;
  const { KeyDown, MousePress, MouseMove, MouseRelease, ActivationLost, BoxAnswered, Save, Replay } = Definition.input;
  // The font the core asks for, or the closest the browser has.
  const FontFallbacks = 'Verdana, "DejaVu Sans", sans-serif';
  const TapMs = 300, TapTravel = 10;
  const GameKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Enter', ' ']);

  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const query = new URLSearchParams(location.search);
  const KeepFirstFrames = query.has('keep-first-frame');  // for the tests: the first frames' pixels
  const queue = [];
  const boxes = [];  // open, innermost last
  const pictures = [];  // by the core's picture number
  let nextBox = 1;
  let replays = 0;
  let wakeUp = null, wakeTimer = 0;
  const yielded = new MessageChannel();
  yielded.port1.onmessage = () => wakeNow();
  let leftDown = false, mousePointer = null;
  let touch = null;
  let shown = null;  // the steps of the frame drawn last, to draw again at a new density
  let building = [], changes = [];
  let scale = 0;
  let gameDrew = false;  // the game has drawn a frame of its own

  const page = {
    state: '', stateMs: NaN, runtimeReadyMs: NaN, firstPaintMs: NaN, replayEnd: '', tickCosts: [],
    clockAhead: 0, firstFrameMs: NaN, gameFrameMs: NaN, firstFrame: null, gameFirstFrame: null,

    option(name) {
      const value = query.get(name);
      return value === null || value === '' ? NaN : Number(value);
    },

    queryText(name) { return query.get(name); },

    wait(ms, wake) {
      wakeUp = wake;
      if (ms > 0)
        wakeTimer = setTimeout(wakeNow, ms);
      else
        yielded.port2.postMessage(null);  // at once, after the page's own events: no 4 ms clamp
    },

    takeInput(heap, index, max) {
      const count = Math.min(queue.length, max);
      for (let i = 0; i < count; ++i)
        heap.set(queue[i], index + 5 * i);
      queue.splice(0, count);
      return count;
    },

    // A frame from the core: the rectangles that changed, then its steps in
    // order, each one of the page's three drawing primitives.
    beginFrame() {
      building = [];
      changes = [];
    },

    changed(left, top, width, height) { changes.push([left, top, width, height]); },

    fill(left, top, width, height, rgb) {
      building.push(() => {
        context.fillStyle = colour(rgb);
        context.fillRect(left, top, width, height);
      });
    },

    picture(number, left, top) {
      building.push(() => context.drawImage(pictures[number], left, top));
    },

    text(text, family, pixels, rgb, [left, top, width, height, ...clip]) {
      building.push(() => {
        context.save();
        clipTo([[left, top, width, height]]);
        clipTo([clip]);
        context.font = pixels + 'px ' + family + ', ' + FontFallbacks;
        context.textBaseline = 'top';
        context.fillStyle = colour(rgb);
        context.fillText(text, left, top);
        context.restore();
      });
    },

    // The first frame is the one the build wrote (drawFirstFrame), the
    // second the game's own first: the same pixels, once its code runs.
    // Their times are the moments they reach the screen.
    endFrame() {
      const first = shown === null;
      shown = building;
      draw(changes);
      if (first) {
        page.firstPaintMs = performance.now();
        requestAnimationFrame(() => { page.firstFrameMs = performance.now(); });
        if (KeepFirstFrames)
          page.firstFrame = pixels();
      } else if (!gameDrew) {
        gameDrew = true;
        requestAnimationFrame(() => { page.gameFrameMs = performance.now(); });
        if (KeepFirstFrames)
          page.gameFirstFrame = pixels();
      }
    },

    // The box closes when the game says so: what the player does to it
    // (OK, Enter, Space; Esc, its close control) goes to the game, which
    // decides. OK is disabled while a replay holds the box.
    openBox(text, held, error) {
      const dialog = document.createElement('dialog');
      dialog.className = error ? 'box error' : 'box';
      dialog.tabIndex = -1;  // a held box has the keyboard itself: its OK is disabled
      const caption = document.createElement('div');
      caption.className = 'caption';
      caption.textContent = Definition.title;
      const closer = document.createElement('button');
      closer.type = 'button';
      closer.className = 'close';
      closer.tabIndex = -1;
      closer.addEventListener('mousedown', (event) => event.preventDefault());  // keeps the focus where it is
      closer.title = 'Close';
      closer.setAttribute('aria-label', 'Close');
      closer.textContent = '\u00d7';
      const message = document.createElement('p');
      message.textContent = text;
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.disabled = held;
      buttons.append(ok);
      dialog.append(caption, closer, message, buttons);
      const box = { dialog, ok, number: nextBox++ };
      const answer = (pressedOk) => {
        if (boxes[boxes.length - 1] === box)
          push(BoxAnswered, box.number, pressedOk ? 1 : 0);
      };
      ok.addEventListener('click', () => answer(true));
      closer.addEventListener('click', () => answer(false));
      dialog.addEventListener('cancel', (event) => { event.preventDefault(); answer(false); });
      dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
          event.preventDefault();
          answer(event.key !== 'Escape');
        }
        event.stopPropagation();
      });
      document.body.append(dialog);
      dialog.showModal();
      (held ? dialog : ok).focus();
      boxes.push(box);
      return box.number;
    },

    closeInnermostBox() {
      const box = boxes.pop();
      if (!box)
        return;
      box.dialog.close();
      box.dialog.remove();
      if (boxes.length)
        boxes[boxes.length - 1].ok.focus();
      else
        canvas.focus();
    },

    releaseBoxes() {
      for (const box of boxes)
        box.ok.disabled = false;
      if (boxes.length)
        boxes[boxes.length - 1].ok.focus();
    },

    showPointer(on) {
      canvas.style.cursor = on ? 'default' : 'none';
    },

    capturePointer(on) {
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
    },

    leftButtonDown() { return leftDown; },

    // For measuring: the game's clock jumps `ms` ahead, and the game catches up
    // as after a long absence.
    skipAhead(ms) { page.clockAhead += ms; if (wakeUp) wakeNow(); },

    // The save button's: the game so far, downloaded as a recording.
    save() { push(Save); },

    setSaving(possible) { document.getElementById('save').disabled = !possible; },

    status(text) { document.getElementById('status').textContent = text; },

    download(bytes) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      link.download = 'tamblo.recording';
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },

    fail(text) {
      if (document.getElementById('failure'))
        return;
      const failure = document.createElement('p');
      failure.id = 'failure';
      failure.textContent = 'Tamblo could not start: ' + text;
      canvas.replaceWith(failure);
      document.getElementById('controls').remove();
    },
  };

  function push(kind, a = 0, b = 0, c = 0, d = 0) {
    queue.push([kind, a, b, c, d]);
    // The game's loop wakes at once, not at its next tick.
    if (wakeUp)
      Promise.resolve().then(wakeNow);
  }

  function wakeNow() {
    if (!wakeUp)
      return;
    clearTimeout(wakeTimer);
    const wake = wakeUp;
    wakeUp = null;
    wake();
  }

  // Client coordinates: the game's pixels from the canvas's top-left corner,
  // whatever the canvas's size on the screen.
  function at(event) {
    const rect = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - rect.left) * Width / rect.width),
      Math.floor((event.clientY - rect.top) * Height / rect.height)];
  }

  // The backing store has a pixel for every device pixel, and the pictures
  // are scaled by whole device pixels, nearest neighbour: sharp at any density.
  // On a narrow screen the page shows the canvas smaller than the game's size.
  function fitDensity() {
    const wanted = (window.devicePixelRatio || 1) * (canvas.getBoundingClientRect().width / Width || 1);
    if (wanted === scale)
      return;
    scale = wanted;
    canvas.width = Math.round(Width * scale);
    canvas.height = Math.round(Height * scale);
    draw();
  }

  // A window moved to another screen, or zoomed: a new density, watched anew.
  function watchDensity() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => { fitDensity(); watchDensity(); }, { once: true });
  }

  // The canvas's pixels as they are now, read from a copy: the game's
  // canvas itself is never read back, which would slow its drawing.
  function pixels() {
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const copyContext = copy.getContext('2d');
    copyContext.drawImage(canvas, 0, 0);
    return copyContext.getImageData(0, 0, copy.width, copy.height);
  }

  function colour([red, green, blue]) {
    return 'rgb(' + red + ', ' + green + ', ' + blue + ')';
  }

  function clipTo(boxes) {
    context.beginPath();
    for (const [left, top, width, height] of boxes)
      context.rect(left, top, width, height);
    context.clip();
  }

  // The last frame's steps, over the rectangles that changed (whole device
  // pixels, so that no edge is blended with what was there), or over the
  // whole canvas.
  function draw(changed = null) {
    if (!shown || (changed && !changed.length))
      return;
    context.save();
    if (changed) {
      clipTo(changed.map(([left, top, width, height]) => {
        const x = Math.floor(left * scale), y = Math.floor(top * scale);
        return [x, y, Math.ceil((left + width) * scale) - x, Math.ceil((top + height) * scale) - y];
      }));
    }
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.imageSmoothingEnabled = false;
    for (const step of shown)
      step();
    context.restore();
  }

  function listen() {
    window.addEventListener('keydown', (event) => {
      if (boxes.length || (event.target.closest && event.target.closest('#controls')))
        return;
      if (GameKeys.has(event.key))
        event.preventDefault();  // no scrolling
      push(KeyDown, event.keyCode);
    });
    window.addEventListener('blur', () => push(ActivationLost));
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
        page.capturePointer(true);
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
    watchDensity();
    window.addEventListener('resize', fitDensity);

    document.getElementById('save').addEventListener('click', () => page.save());
    document.getElementById('replay-button').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        document.getElementById('replay').click();
      }
    });
    document.getElementById('replay').addEventListener('change', (event) => {
      if (event.target.files.length)
        replay(event.target.files[0]);
      event.target.value = '';
    });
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

  // The recording goes into the game's memory, in a file of its own; the
  // game ends and replays it (and removes the file when done with it).
  function replay(file) {
    file.arrayBuffer().then((bytes) => {
      const n = ++replays;
      Module.FS.writeFile(Definition.replayFilePrefix + n + Definition.replayFileSuffix, new Uint8Array(bytes));
      push(Replay, n);
    }, (error) => page.status('cannot read ' + file.name + ': ' + error));
  }

  // The game's first frame is the same at every start: the build wrote it
  // into the definitions, so the page shows it as soon as the pictures are
  // there, while the game's code is still on its way. The canvas takes its
  // size only now: measuring it while the page is being read would make the
  // browser lay the page out there and then, ahead of everything else.
  // The game cannot draw before it: it waits for the same pictures, and
  // hears of them after this does (start()).
  function drawFirstFrame() {
    fitDensity();
    page.beginFrame();
    for (const [primitive, ...values] of Definition.firstFrame)
      page[primitive](...values);
    page.endFrame();
  }

  function loadPicture(name, number) {
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => { pictures[number] = image; resolve(); };
      image.onerror = () => reject(new Error('cannot load the picture ' + name + '.png'));
      image.src = TambloPictures[name];  // inside index.html
    });
  }

  // The game's code loads while the pictures do, but starts only once they
  // are all there: a game with a picture missing would be unplayable.
  function start() {
    const loaded = Promise.all(Definition.pictures.map(loadPicture));
    const root = document.documentElement.style;
    root.setProperty('--client-width', String(Width));
    root.setProperty('--client-height', String(Height));
    loaded.then(drawFirstFrame, (error) => page.fail(error.message));
    window.Module = {
      preRun: [() => {
        addRunDependency('pictures');
        loaded.then(() => removeRunDependency('pictures'), () => {});
      }],
      onAbort: (what) => page.fail(String(what)),
      onRuntimeInitialized: () => { page.runtimeReadyMs = performance.now(); },
    };
    const script = document.createElement('script');
    script.src = 'tamblo.js';
    script.onerror = () => page.fail('cannot load tamblo.js');
    document.body.append(script);
    listen();
  }

  window.tambloState = () => page.state;
  start();
  return page;
})();
