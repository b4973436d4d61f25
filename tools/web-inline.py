#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts the game's pictures and the page's script into the web page itself,
so that the page needs no request of its own for either:

    tools/web-inline.py PAGE_IN PICTURES_DIR SCRIPT PAGE_OUT

In PAGE_IN (index.html.in, already configured), %PICTURES% becomes a
JavaScript object of data: URLs, one for each PNG file in PICTURES_DIR by its
name without ".png" (what tools/web-pictures.py wrote), %ICON% the data:
URL of PICTURES_DIR/tamblo.ico, and %SCRIPT% the text of SCRIPT, which must
hold neither "</script" nor "<!--" (either would change where the browser
ends the page's script element). The page's style sheets go without their
comments and their runs of blanks, and the page without its comments but
its licence line: the page is mostly bytes on a phone's network.

Only the standard library is needed.
"""
import base64
import json
import os
import re
import sys


def fail(message):
    sys.exit("web-inline.py: " + message)


def data_url(path, kind):
    try:
        with open(path, "rb") as f:
            return "data:" + kind + ";base64," + base64.b64encode(f.read()).decode()
    except OSError as error:
        fail(f"{path}: {error.strerror}")


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as error:
        fail(f"{path}: {error.strerror}")


def shrunk_style(css):
    """A style sheet without its comments and runs of blanks, the same rules."""
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    css = re.sub(r"\s+", " ", css)
    css = re.sub(r" ?([{};,>]) ?", r"\1", css)
    return css.replace(": ", ":").replace(";}", "}").strip()


def shrunk_page(page):
    page = re.sub(r"(<style[^>]*>)(.*?)(</style>)", lambda m: m.group(1) + shrunk_style(m.group(2)) + m.group(3),
                  page, flags=re.S)
    return re.sub(r"<!--(?! SPDX-License-Identifier).*?-->\n?", "", page, flags=re.S)


def main():
    if len(sys.argv) != 5:
        fail("usage: web-inline.py PAGE_IN PICTURES_DIR SCRIPT PAGE_OUT")
    page_in, pictures, script_path, page_out = sys.argv[1:]
    page = shrunk_page(read_text(page_in))
    script = read_text(script_path)
    for unsafe in ("</script", "<!--"):
        if unsafe in script.lower():
            fail(f"{script_path}: holds {unsafe}, which would change where the page's script ends")
    for marker in ("%PICTURES%", "%ICON%", "%SCRIPT%"):
        if marker not in page:
            fail(f"{page_in}: no {marker}")
    names = sorted(name for name in os.listdir(pictures) if name.endswith(".png"))
    if not names:
        fail(f"{pictures}: no pictures")
    urls = {name[:-4]: data_url(os.path.join(pictures, name), "image/png") for name in names}
    page = (page.replace("%PICTURES%", json.dumps(urls, separators=(",", ":")))
            .replace("%ICON%", data_url(os.path.join(pictures, "tamblo.ico"), "image/x-icon"))
            .replace("%SCRIPT%", script.rstrip("\n")))
    with open(page_out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
