#!/usr/bin/env python3
"""Draws the game's icon (content/ui/app_icon.png, 256 x 256): the castle of the UI's castle
icon on a hill under a sky, in a rounded square. The window shows it (SDL_SetWindowIcon) and the
install puts it in share/icons/hicolor/256x256/apps/ for the launcher.

Drawn with gen_art's shapes and PNG writer, so the bytes are the same on every run; gen_content.py
writes it with the rest of the pack (and `--check` reports it stale).

    python3 scripts/gen_icon.py         # writes content/ui/app_icon.png
"""

import os
import sys

import gen_art
from gen_art import Canvas, box, circle, rgb, vertical

SIZE = 256  # the freedesktop icon size the launcher is installed at
# The castle is drawn in gen_art's 128 px square; here it fills most of the icon, standing on
# the hill's top (y = 212 in the icon).
CASTLE_SCALE = 1.5
CASTLE_DX = SIZE / 2 - 64 * CASTLE_SCALE
CASTLE_DY = 214 - 120 * CASTLE_SCALE


def intersect(a, b):
    fa, fb = a[0], b[0]
    return (lambda x, y: max(fa(x, y), fb(x, y)), a[1])


class Placed:
    """A canvas seen through a scale and an offset: shapes and paints authored for a smaller
    picture land larger on this one."""

    def __init__(self, canvas, scale, dx, dy):
        self.canvas, self.s, self.dx, self.dy = canvas, scale, dx, dy

    def _local(self, x, y):
        return (x - self.dx) / self.s, (y - self.dy) / self.s

    def fill(self, shape, paint):
        sdf, (x0, y0, x1, y1) = shape
        s, dx, dy = self.s, self.dx, self.dy
        placed = (lambda x, y: sdf(*self._local(x, y)) * s, (x0 * s + dx, y0 * s + dy, x1 * s + dx, y1 * s + dy))
        get = (lambda x, y: paint(*self._local(x, y))) if callable(paint) else paint
        self.canvas.fill(placed, get)

    outlined = Canvas.outlined  # grows the shape and fills twice, through fill above


def app_icon():
    c = Canvas(SIZE, SIZE)
    frame = box(8, 8, SIZE - 8, SIZE - 8, 48)
    c.fill(gen_art.grow(frame, 5), gen_art.OUTLINE)
    c.fill(frame, vertical(rgb("5aa8f0"), rgb("d4ecff"), 8, 200))                       # sky
    c.fill(intersect(circle(60, 420, 250), frame), rgb("5f9e3a"))                       # far hill
    c.fill(intersect(circle(200, 470, 270), frame), vertical(rgb("7cc24a"), rgb("4f8a2e"), 200, 248))
    gen_art.draw_castle(Placed(c, CASTLE_SCALE, CASTLE_DX, CASTLE_DY))
    return c


def write_icon(put):
    """Hands the icon to put(content path, bytes)."""
    put("ui/app_icon.png", app_icon().png())


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

    def put(path, data):
        with open(os.path.join(root, path), "wb") as f:
            f.write(data)
    write_icon(put)
    return 0


if __name__ == "__main__":
    sys.exit(main())
