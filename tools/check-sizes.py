#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds the page and the Windows program to their budgets in tools/size-budgets.

    tools/check-sizes.py page SITE_DIR
    tools/check-sizes.py windows WINDOWS_BUILD

Prints each file's size against the size recorded for it, and the group's
against its budget; exits 1 when the group is over its budget, naming each
file that grew and by how many bytes, 2 on bad input. The page's files are
weighed as `gzip -9 -n` gives them, tamblo.exe as it is.
"""
import os
import subprocess
import sys

BUDGETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "size-budgets")


def read_budgets(group):
    """(budget, {file: recorded bytes}) of one group, in the file's order."""
    budget, files = None, {}
    with open(BUDGETS, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) != 3 or not words[2].isdigit():
                sys.exit("check-sizes: %s:%d: expected GROUP NAME BYTES" % (BUDGETS, number))
            if words[0] != group:
                continue
            if words[1] == "budget":
                budget = int(words[2])
            else:
                files[words[1]] = int(words[2])
    if budget is None or not files:
        sys.exit("check-sizes: %s has no budget or no files for '%s'" % (BUDGETS, group))
    return budget, files


def weigh(path, compressed):
    if not os.path.isfile(path):
        sys.exit("check-sizes: %s is missing (build it first)" % path)
    if not compressed:
        return os.path.getsize(path)
    return len(subprocess.run(["gzip", "-9", "-n", "-c", path], check=True, capture_output=True).stdout)


def grouped(n):
    return "{:,}".format(n)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("page", "windows"):
        print("usage: tools/check-sizes.py page SITE_DIR | windows WINDOWS_BUILD", file=sys.stderr)
        return 2
    group, folder = sys.argv[1:]
    compressed = group == "page"
    unit = "B gzip -9" if compressed else "B"
    budget, recorded = read_budgets(group)
    total, grown = 0, []
    for name, then in recorded.items():
        now = weigh(os.path.join(folder, name), compressed)
        total += now
        change = now - then
        said = "as recorded" if change == 0 else "%s B %s than the %s recorded" % (
            grouped(abs(change)), "more" if change > 0 else "less", grouped(then))
        print("sizes: %s: %s %s (%s)" % (name, grouped(now), unit, said))
        if change > 0:
            grown.append("%s by %s B" % (name, grouped(change)))
    if total > budget:
        print("sizes: FAIL: the %s is %s %s, %s B over its budget of %s (%s); grown: %s" % (
            "page's code" if compressed else "Windows program", grouped(total), unit, grouped(total - budget),
            grouped(budget), os.path.relpath(BUDGETS), ", ".join(grown) or "none of its files"))
        return 1
    print("sizes: ok: the %s is %s %s of its budget of %s (%s B to spare)" % (
        "page's code" if compressed else "Windows program", grouped(total), unit, grouped(budget),
        grouped(budget - total)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
