// SPDX-License-Identifier: MIT
// The canvas: the game's pictures, and each frame the window core describes
// (three primitives: fill a rectangle, a picture at a place, a clipped
// text), drawn with a pixel of the backing store for every device pixel.
const TambloDrawing = (() => {
  'use strict';
  const Width = TambloDefinition.clientWidth, Height = TambloDefinition.clientHeight;
  const Tolerance = TambloDefinition.devicePixelTolerance;
  // The font the core asks for, or the closest the browser has.
  const FontFallbacks = 'Verdana, "DejaVu Sans", sans-serif';
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const pictures = [];  // by the core's picture number
  let shown = null;  // the steps of the frame drawn last, to draw again at a new density
  let building = [], changes = [];
  let scale = 0;  // device pixels a logical pixel, as the page shows the canvas
  // As the canvas is drawn, across and down: the game's far edges on the
  // canvas's own (see fitDensity).
  let scaleX = 0, scaleY = 0;
  let framesDrawn = 0;

  // The device pixels from logical `from` up to logical `to` at `by` device
  // pixels a logical one: every device pixel the span touches, whole,
  // rounded as the window core's DevicePixels rounds (a product within its
  // tolerance of a whole number is that number). The page rounds here only.
  function deviceSpan(from, to, by) {
    const start = Math.floor(from * by + Tolerance);
    return [start, Math.ceil(to * by - Tolerance) - start];
  }

  // The browser keeps its ratio in single precision (110 % reads as
  // 1.100000023841858): the ratio meant is the shortest decimal that reads
  // the same, which the core's tolerance then rounds as it would 1.1.
  function pixelRatio() {
    const read = Math.fround(window.devicePixelRatio || 1);
    let digits = 1;
    while (digits < 9 && Math.fround(Number(read.toPrecision(digits))) !== read)
      ++digits;
    return Number(read.toPrecision(digits));
  }

  function colour([red, green, blue]) {
    return 'rgb(' + red + ', ' + green + ', ' + blue + ')';
  }

  function clipTo(rects) {
    context.beginPath();
    for (const [left, top, width, height] of rects)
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
        const [x, w] = deviceSpan(left, left + width, scaleX), [y, h] = deviceSpan(top, top + height, scaleY);
        return [x, y, w, h];
      }));
    }
    context.setTransform(scaleX, 0, 0, scaleY, 0, 0);
    context.imageSmoothingEnabled = false;
    for (const step of shown)
      step();
    context.restore();
  }

  // The backing store has a pixel for every device pixel, and the pictures
  // are scaled nearest neighbour: sharp at any density. The page shows the
  // canvas as large as it fits, smaller or larger than the game's own size.
  // Where the scale is no whole number the last device column and row hold
  // only part of a logical pixel: the frame is drawn stretched by that part,
  // so that the game's last column and row reach the canvas's edges, as the
  // core's DevicePixels::Edge has them do. Every device pixel then lies
  // under the background whole, and a partial redraw paints it as a full
  // one does, never blending into what it held before.
  function fitDensity() {
    const wanted = pixelRatio() * (canvas.getBoundingClientRect().width / Width || 1);
    if (wanted === scale)
      return;
    scale = wanted;
    canvas.width = deviceSpan(0, Width, scale)[1];
    canvas.height = deviceSpan(0, Height, scale)[1];
    scaleX = canvas.width / Width;
    scaleY = canvas.height / Height;
    draw();
  }

  // A window moved to another screen, or zoomed: a new density, watched anew.
  // The canvas's own size changes with the room the page leaves it.
  function watchDensity() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => { fitDensity(); watchDensity(); }, { once: true });
  }

  function loadPicture(name, number) {
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => { pictures[number] = image; resolve(); };
      image.onerror = () => reject(new Error('cannot load the picture ' + name + '.png'));
      image.src = TambloPictures[name];  // inside index.html
    });
  }

  const drawing = {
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

    endFrame() {
      shown = building;
      draw(changes);
      TambloTest.frameDrawn(framesDrawn++);
    },

    // Every picture, by the definitions' numbers; fails with the first that
    // will not load.
    loadPictures() {
      return Promise.all(TambloDefinition.pictures.map(loadPicture));
    },

    // The game's first frame is the same at every start: the build wrote it
    // into the definitions, so the page shows it as soon as the pictures are
    // there, while the game's code is still on its way. The canvas takes its
    // size only now: measuring it while the page is being read would make the
    // browser lay the page out there and then, ahead of everything else.
    drawFirstFrame() {
      fitDensity();
      drawing.beginFrame();
      for (const [primitive, ...values] of TambloDefinition.firstFrame)
        drawing[primitive](...values);
      drawing.endFrame();
    },

    // The last frame again, over the whole canvas cleared: what every
    // partial redraw must leave (the page's tests compare the two).
    redrawWhole() {
      canvas.width = canvas.width;  // cleared
      draw();
    },

    listen() {
      watchDensity();
      new ResizeObserver(fitDensity).observe(canvas);
    },
  };
  return drawing;
})();
