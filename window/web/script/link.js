// SPDX-License-Identifier: MIT
// A game as a link: "Share the game" turns the game so far into a link that
// replays it, and a page opened at such a link replays the game in it. The
// link is the page's address without its query (the page's own options, no
// part of the game) and fragment, then #replay= and the compact recording,
// deflated (raw, no header) and written in base64url without padding; the
// desktop game and tamblo-sim read the same.
const TambloLink = (() => {
  'use strict';
  const Definition = TambloDefinition;
  const { Share } = Definition.input;
  const Key = Definition.linkMark;

  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
      throw new Error(Definition.words.linkDamaged);
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    // A plain loop: a mapping function per byte keeps a long link's page busy for long.
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
      bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  async function deflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Read no further than the page's limit: a short link that inflates
  // without end is refused, not held.
  async function inflate(bytes) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read().catch(() => { throw new Error(Definition.words.linkDamaged); });
      if (done)
        break;
      size += value.length;
      if (size > Definition.maxLinkBytes) {
        reader.cancel();
        throw new Error(Definition.words.linkTooLong);
      }
      parts.push(value);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole;
  }

  async function shareLink(url) {
    if (navigator.share && navigator.canShare && navigator.canShare({ url })) {
      try {
        await navigator.share({ url });
        return;
      } catch (error) {
        if (error.name === 'AbortError')
          return;  // the player changed their mind
      }
    }
    await navigator.clipboard.writeText(url);
    TambloStart.status(Definition.words.linkCopied);
  }

  // What the link carried goes to the game, which replays the compact form
  // only, as the desktop programs do.
  async function replayData(data) {
    try {
      TambloFiles.replayBytes(await inflate(fromBase64Url(data)));
    } catch (error) {
      TambloStart.status(Definition.words.linkRefused + error.message + '.');
    }
  }

  function openLink() {
    if (location.hash.startsWith(Key))
      replayData(location.hash.slice(Key.length));
  }

  return {
    // A file's bytes holding a link, as tamblo and tamblo-sim read one: its
    // text (UTF-8, or UTF-16 with its mark, as editors and shells save it)
    // is the page's address with the link or the fragment alone, white
    // space around it. True when it was one, and goes to be replayed.
    replayText(bytes) {
      const encoding = bytes[0] === 0xff && bytes[1] === 0xfe ? 'utf-16le'
        : bytes[0] === 0xfe && bytes[1] === 0xff ? 'utf-16be' : 'utf-8';
      const decode = (part) => new TextDecoder(encoding).decode(part).trim();
      const first = decode(bytes.subarray(0, 8192)).split('\n')[0];
      if (!first.includes(Key) && !first.startsWith(Key.slice(1)))
        return false;
      const text = decode(bytes);
      replayData(text.includes(Key) ? text.slice(text.indexOf(Key) + Key.length) : text.slice(Key.length - 1));
      return true;
    },

    // The compact form of the game so far, from the game.
    share(compact) {
      deflate(compact).then((data) => shareLink(location.origin + location.pathname + Key
        + toBase64Url(data))).catch((error) => {
        TambloStart.status(Definition.words.linkUnmade + error.message);
      });
    },

    // Once the game runs: the link the page was opened at, and any it is
    // sent to later.
    listen() {
      document.getElementById('share').addEventListener('click', () => TambloInput.push(Share));
      window.addEventListener('hashchange', openLink);
      openLink();
    },
  };
})();
