#!/usr/bin/env python3
"""Copies the UI font into the content pack: DejaVu Sans and its licence, from Debian 12's
fonts-dejavu-core package (scripts/setup.sh installs it), to content/fonts/.

The files are pinned by SHA-256, so the pack ships the glyphs its layouts were tuned with: a
different package version is refused rather than copied (update the pins below after checking
the text still fits). Standard library only.

    python3 scripts/gen_font.py           # copies the files (a no-op when they match)
    python3 scripts/gen_font.py --check   # exits 1 if content/fonts/ differs from the pins
"""

import hashlib
import os
import sys

PACKAGE = "fonts-dejavu-core 2.37-6 (Debian 12)"
# content path -> (the package's file, its SHA-256)
FILES = {
    "fonts/DejaVuSans.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "abdc775b21b1bc470d50c97e790d276f2054b7504e56e5bd3e64f48d68582322"),
    # The package's copyright file: the Bitstream Vera licence of the glyphs, and that the
    # DejaVu changes are in the public domain.
    "fonts/LICENSE": ("/usr/share/doc/fonts-dejavu-core/copyright",
                      "63d3ba759d12804c5b31a9d5940d855c1820d1f5999e6b0872eb1c7ff045fbc9"),
}
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    check = "--check" in sys.argv[1:]
    bad = 0
    for target, (source, pin) in FILES.items():
        full = os.path.join(ROOT, target)
        if os.path.isfile(full) and sha256(full) == pin:
            continue
        if check:
            print("out of date: content/%s (expected the %s file %s)" % (target, PACKAGE, source))
            bad += 1
            continue
        if not os.path.isfile(source):
            print("missing: %s (install %s: scripts/setup.sh)" % (source, PACKAGE.split()[0]))
            bad += 1
            continue
        if sha256(source) != pin:
            print("refused: %s is not the pinned %s file (SHA-256 %s); check the UI text with it, "
                  "then update the pin in scripts/gen_font.py" % (source, PACKAGE, sha256(source)))
            bad += 1
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(source, "rb") as f:
            data = f.read()
        with open(full, "wb") as f:
            f.write(data)
        print("copied content/%s from %s" % (target, source))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
