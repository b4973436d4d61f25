#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a zip of the given files, each under its own name, that depends on
their contents alone: the order given, every time SOURCE_DATE_EPOCH, modes
0644 or 0755 from the executable bit, no owners, no extra fields.

    make-zip.py OUT.zip FILE...

cmake -E tar and zip(1) store each file's owner, mode and time as they find
them, which differ with the user, the umask and the day of the build."""
import os
import sys
import time
import zipfile


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: make-zip.py OUT.zip FILE...\n")
        return 2
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    # Zip times are local-less calendar times with two-second steps, from 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    out = argv[1]
    part = out + ".part"
    with zipfile.ZipFile(part, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in argv[2:]:
            info = zipfile.ZipInfo(os.path.basename(path), date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the mode below is read
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            with open(path, "rb") as source:
                archive.writestr(info, source.read())
    os.replace(part, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
