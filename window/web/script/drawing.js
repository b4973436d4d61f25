// SPDX-License-Identifier: MIT
// The canvas: the game's pictures, and each frame the window core describes
// (three primitives: fill a rectangle, a picture at a place, a clipped
// text), drawn with a pixel of the backing store for every device pixel.
const TambloDrawing = (() => {
  'use strict';
  const Width = TambloDefinition.clientWidth, Height = TambloDefinition.clientHeight;
  // The font the core asks for, or the closest the browser has.
  const FontFallbacks = 'Verdana, "DejaVu Sans", sans-serif';
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const pictures = [];  // by the core's picture number
  let shown = null;  // the steps of the frame drawn last, to draw again at a new density
  let building = [], changes = [];
  let scale = 0;  // device pixels a logical pixel
  let framesDrawn = 0;

  // The device pixels from logical `from` up to logical `to`: every device
  // pixel the span touches, whole. The page rounds in this one place.
  function deviceSpan(from, to) {
    const start = Math.floor(from * scale);
    return [start, Math.ceil(to * scale) - start];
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
        const [x, w] = deviceSpan(left, left + width), [y, h] = deviceSpan(top, top + height);
        return [x, y, w, h];
      }));
    }
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.imageSmoothingEnabled = false;
    for (const step of shown)
      step();
    context.restore();
  }

  // The backing store has a pixel for every device pixel, and the pictures
  // are scaled by whole device pixels, nearest neighbour: sharp at any density.
  // The page shows the canvas as large as it fits, smaller or larger than
  // the game's own size.
  function fitDensity() {
    const wanted = (window.devicePixelRatio || 1) * (canvas.getBoundingClientRect().width / Width || 1);
    if (wanted === scale)
      return;
    scale = wanted;
    canvas.width = deviceSpan(0, Width)[1];
    canvas.height = deviceSpan(0, Height)[1];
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

    listen() {
      watchDensity();
      new ResizeObserver(fitDensity).observe(canvas);
    },
  };
  return drawing;
})();
