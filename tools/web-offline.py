#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the web page's service worker for one build of the site:

    tools/web-offline.py TEMPLATE SITE_DIR VERSION FILE...

SITE_DIR/service-worker.js is TEMPLATE (window/web/service-worker.js.in)
with the build's VERSION, its FILEs (names in SITE_DIR, every file the page
may need) and their digest filled in. The digest covers each file's name
and SHA-256, as the worker computes it again over what the server sends.

Only the standard library is needed.
"""
import hashlib
import json
import os
import sys


def fail(message):
    sys.exit("web-offline.py: " + message)


def digest(site, files):
    listing = ""
    for name in files:
        try:
            with open(os.path.join(site, name), "rb") as f:
                listing += name + " " + hashlib.sha256(f.read()).hexdigest() + "\n"
        except OSError as error:
            fail(f"{os.path.join(site, name)}: {error.strerror}")
    return hashlib.sha256(listing.encode()).hexdigest()


def main():
    if len(sys.argv) < 5:
        fail("usage: web-offline.py TEMPLATE SITE_DIR VERSION FILE...")
    template, site, version = sys.argv[1:4]
    files = sys.argv[4:]
    for name in files:
        if "/" in name or name.startswith(".") or name == "service-worker.js":
            fail(f"{name}: not a file of the site")
    if not version or any(c in version for c in "'\\\n"):
        fail(f"{version!r}: not a version")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = (text.replace("@VERSION@", version)
            .replace("@FILES@", json.dumps(files))
            .replace("@DIGEST@", digest(site, files)))
    with open(os.path.join(site, "service-worker.js"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
