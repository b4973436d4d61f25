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
      throw new Error('it is damaged or cut short');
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
      const { done, value } = await reader.read().catch(() => { throw new Error('it is cut short or damaged'); });
      if (done)
        break;
      size += value.length;
      if (size > Definition.maxLinkBytes) {
        reader.cancel();
        throw new Error('the game in it is too long');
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
    TambloStart.status('The link to this game is copied: paste it to share the game.');
  }

  async function openLink() {
    if (!location.hash.startsWith(Key))
      return;
    try {
      TambloFiles.replayBytes(await inflate(fromBase64Url(location.hash.slice(Key.length))));
    } catch (error) {
      TambloStart.status('This link cannot be replayed: ' + error.message + '.');
    }
  }

  return {
    // The compact form of the game so far, from the game.
    share(compact) {
      deflate(compact).then((data) => shareLink(location.origin + location.pathname + Key
        + toBase64Url(data))).catch((error) => {
        TambloStart.status('The link to this game could not be made: ' + error.message);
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
