#!/usr/bin/env python3
"""Draws the user-interface pictures of the content pack (content/ui/*.png).

Simple vector shapes (rounded boxes, circles, polygons, strokes) described by signed distance
functions, filled with flat colours or gradients and anti-aliased by supersampling the pixels
an edge passes through (4 x 4 samples). Written by a small PNG encoder (8-bit RGBA, zlib), so
the output is the same bytes on every run. Standard library only.

Pictures that buttons and panels use are light grey to white, so the colour of the UI image
tints them; icons carry their own colours (a white tint leaves them as drawn). The sliced
pictures (button, panel, bars) keep their corners within the border their UI images slice at
(see content/README.md).

    python3 scripts/gen_art.py          # writes content/ui/*.png (gen_content.py calls it too)
"""

import math
import os
import struct
import sys
import zlib

SS = 4  # samples per pixel side where an edge passes


# ---------------------------------------------------------------- PNG

def png_bytes(width, height, rgba):
    """rgba: bytes of width * height * 4, top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        raw += rgba[y * stride:(y + 1) * stride]
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


# ---------------------------------------------------------------- shapes (signed distance, pixels)
# Coordinates are pixels with the origin at the picture's top-left corner, y down. A shape is
# (sdf, bbox): sdf(x, y) < 0 inside; bbox (x0, y0, x1, y1) bounds where it can be inside.

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return (sdf, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, width):
    """A stroke from a to b with round ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9
    r = width / 2

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return (sdf, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points):
    n = len(points)

    def sdf(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            ll = ex * ex + ey * ey or 1e-9
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / ll))
            d = min(d, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -d if inside else d
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (sdf, (min(xs), min(ys), max(xs), max(ys)))


def arc(cx, cy, r, width, a0, a1):
    """A stroke along a circle from angle a0 to a1 (degrees, 0 = +x, counter-clockwise on
    screen, i.e. toward -y), with round ends."""
    h = width / 2
    lo, hi = math.radians(a0), math.radians(a1)
    ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (lo, hi)]

    def sdf(x, y):
        a = math.atan2(-(y - cy), x - cx)
        while a < lo:
            a += 2 * math.pi
        if a <= hi:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - h
    return (sdf, (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def union(*shapes):
    fs = [s[0] for s in shapes]
    bb = (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
          max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))
    return (lambda x, y: min(f(x, y) for f in fs), bb)


def subtract(a, b):
    fa, fb = a[0], b[0]
    return (lambda x, y: max(fa(x, y), -fb(x, y)), a[1])


def grow(shape, d):
    """The shape made d pixels larger all round (an outline drawn under it)."""
    f, (x0, y0, x1, y1) = shape
    return (lambda x, y: f(x, y) - d, (x0 - d, y0 - d, x1 + d, y1 + d))


def rotate_points(points, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


# ---------------------------------------------------------------- paints

def vertical(top, bottom, y0, y1):
    """A gradient from colour `top` at y0 to `bottom` at y1."""
    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / ((y1 - y0) or 1)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return paint


def radial(inner, outer, cx, cy, r):
    def paint(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / r))
        return tuple(a + (b - a) * t for a, b in zip(inner, outer))
    return paint


def rgb(hex_text, alpha=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, alpha)


OUTLINE = rgb("2b2118")


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied

    def fill(self, shape, paint):
        """Composites the shape over what is drawn, coloured by paint (an RGBA tuple or a
        function of the pixel centre)."""
        sdf, (bx0, by0, bx1, by1) = shape
        get = paint if callable(paint) else (lambda x, y: paint)
        x0, y0 = max(0, int(math.floor(bx0)) - 1), max(0, int(math.floor(by0)) - 1)
        x1, y1 = min(self.w, int(math.ceil(bx1)) + 2), min(self.h, int(math.ceil(by1)) + 2)
        step = 1.0 / SS
        offsets = [(i + 0.5) * step for i in range(SS)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                if d >= 0.75:
                    continue  # no part of this pixel is inside (a pixel's corner is 0.71 away)
                if d <= -0.75:
                    cover = 1.0
                else:
                    hits = 0
                    for oy in offsets:
                        for ox in offsets:
                            if sdf(x + ox, y + oy) < 0:
                                hits += 1
                    cover = hits / (SS * SS)
                    if cover == 0:
                        continue
                r, g, b, a = get(x + 0.5, y + 0.5)
                a *= cover
                p = self.px[y * self.w + x]
                k = 1 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def outlined(self, shape, paint, width=4.0, outline=OUTLINE):
        self.fill(grow(shape, width), outline)
        self.fill(shape, paint)

    def png(self):
        out = bytearray()
        for r, g, b, a in self.px:
            if a <= 0:
                out += b"\0\0\0\0"
                continue
            out += bytes(min(255, int(round(c / a * 255))) for c in (r, g, b))
            out.append(min(255, int(round(a * 255))))
        return png_bytes(self.w, self.h, bytes(out))


# ---------------------------------------------------------------- the pictures

WHITE_TOP, WHITE_BOTTOM = rgb("ffffff"), rgb("dcdcdc")


def button():
    # 128 x 128, corners inside 40 pixels: sliced at 40 it stretches to any button.
    c = Canvas(128, 128)
    c.fill(box(4, 10, 124, 124, 34), rgb("8a8a8a"))                                 # the lip below
    c.fill(box(4, 4, 124, 116, 34), rgb("9a9a9a"))                                  # rim
    c.fill(box(8, 8, 120, 112, 30), vertical(WHITE_TOP, WHITE_BOTTOM, 8, 112))      # face
    c.fill(box(16, 14, 112, 40, 14), (1, 1, 1, 0.35))                               # shine
    return c


def button_round():
    c = Canvas(128, 128)
    c.fill(circle(64, 68, 58), rgb("8a8a8a"))
    c.fill(circle(64, 62, 58), rgb("9a9a9a"))
    c.fill(circle(64, 62, 53), vertical(WHITE_TOP, WHITE_BOTTOM, 9, 115))
    c.fill(box(34, 18, 94, 42, 12), (1, 1, 1, 0.35))
    return c


def panel():
    # 128 x 128, corners inside 36 pixels.
    c = Canvas(128, 128)
    c.fill(box(2, 2, 126, 126, 30), rgb("7a7a7a"))
    c.fill(box(6, 6, 122, 122, 26), vertical(rgb("ffffff"), rgb("e8e8e8"), 6, 122))
    c.fill(subtract(box(12, 12, 116, 116, 20), box(14, 14, 114, 114, 18)), rgb("c8c8c8"))
    return c


def bar_back():
    # 64 x 32, rounded ends inside 16 pixels.
    c = Canvas(64, 32)
    c.fill(box(0, 0, 64, 32, 16), rgb("3a3a3a"))
    c.fill(box(3, 3, 61, 29, 13), vertical(rgb("5c5c5c"), rgb("777777"), 3, 29))
    return c


def bar_fill():
    c = Canvas(64, 32)
    c.fill(box(3, 3, 61, 29, 13), vertical(rgb("ffffff"), rgb("d0d0d0"), 3, 29))
    c.fill(box(9, 6, 55, 13, 4), (1, 1, 1, 0.6))
    return c


WOOD, WOOD_DARK, STEEL, FEATHER = rgb("b0773c"), rgb("7a4b22"), rgb("cfd6dc"), rgb("e84a3c")


def icon_archer():
    c = Canvas(128, 128)
    # The bow: an arc bending to the left, its string on the right; an arrow across it.
    bow = arc(86, 64, 50, 10, 118, 242)
    c.outlined(bow, vertical(rgb("c98a4a"), WOOD_DARK, 14, 114))
    c.fill(segment(62, 20, 62, 108, 3), rgb("efe6d2"))
    shaft = segment(24, 64, 104, 64, 6)
    c.outlined(shaft, WOOD, 3)
    head = polygon([(100, 52), (122, 64), (100, 76)])
    c.outlined(head, STEEL, 3)
    for dy in (-1, 1):
        c.outlined(polygon([(14, 64 + dy * 2), (30, 64 + dy * 2), (38, 64 + dy * 14), (24, 64 + dy * 14)]),
                   FEATHER, 2.5)
    return c


def icon_ballista():
    c = Canvas(128, 128)
    # A heavy crossbow on a stand: legs, the stock, bow arms and a bolt.
    for leg in (segment(64, 76, 30, 118, 10), segment(64, 76, 98, 118, 10)):
        c.outlined(leg, WOOD_DARK, 3)
    stock = box(26, 60, 104, 78, 5)
    c.outlined(stock, vertical(rgb("c98a4a"), WOOD, 60, 78), 3.5)
    arms = arc(64, 104, 64, 9, 35, 145)
    c.outlined(arms, STEEL, 3.5)
    c.fill(segment(12, 67, 116, 67, 2.5), rgb("efe6d2"))
    c.outlined(circle(64, 69, 8), STEEL, 3)
    bolt = segment(26, 52, 98, 52, 7)
    c.outlined(bolt, WOOD, 3)
    c.outlined(polygon([(96, 40), (122, 52), (96, 64)]), STEEL, 3)
    c.outlined(polygon([(14, 44), (30, 48), (30, 56), (14, 60)]), FEATHER, 2.5)
    return c


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def icon_coin():
    c = Canvas(128, 128)
    c.fill(circle(64, 68, 58), rgb("9c6a12"))                                         # edge
    c.fill(circle(64, 62, 58), rgb("b27d16"))
    c.fill(circle(64, 62, 52), radial(rgb("ffe58a"), rgb("f0b52e"), 50, 46, 70))    # face
    c.fill(subtract(circle(64, 62, 42), circle(64, 62, 38)), rgb("c8901e"))         # rim line
    c.outlined(star(64, 63, 24, 10), rgb("fff2b0"), 3, rgb("c8901e"))
    c.fill(box(30, 22, 56, 30, 4), (1, 1, 1, 0.5))
    return c


STONE, STONE_DARK, ROOF = rgb("c2bcb0"), rgb("8f887c"), rgb("3a66c8")


def battlement(x0, x1, y, h=10, teeth=3):
    """A wall top with `teeth` merlons between x0 and x1."""
    w = (x1 - x0) / (teeth * 2 - 1)
    return union(*[box(x0 + i * 2 * w, y - h, x0 + i * 2 * w + w, y + 1) for i in range(teeth)])


def icon_castle():
    c = Canvas(128, 128)
    draw_castle(c)
    return c


def draw_castle(c):
    """The castle of the castle icon, in a 128 px square (the app icon draws it larger)."""
    paint = vertical(STONE, STONE_DARK, 30, 120)
    body = union(box(10, 50, 40, 120), box(88, 50, 118, 120), box(36, 66, 92, 120),
                 battlement(10, 40, 50), battlement(88, 118, 50), battlement(36, 92, 66, teeth=4),
                 box(50, 30, 78, 68), battlement(50, 78, 30))
    gate = union(box(54, 92, 74, 120), circle(64, 92, 10))
    c.outlined(subtract(body, gate), paint, 4)
    c.fill(gate, rgb("4a3320"))
    for x in (25, 103):
        c.fill(box(x - 4, 72, x + 4, 86, 3), rgb("3b3530"))
    c.fill(box(61, 40, 67, 54, 2), rgb("3b3530"))
    c.outlined(segment(64, 6, 64, 20, 3), WOOD_DARK, 2)
    c.outlined(polygon([(65, 6), (86, 11), (65, 16)]), ROOF, 2.5)


def icon_settings():
    c = Canvas(128, 128)
    teeth = []
    for i in range(8):
        pts = rotate_points([(56, 8), (72, 8), (75, 30), (53, 30)], 64, 64, i * 45)
        teeth.append(polygon(pts))
    gear = subtract(union(circle(64, 64, 40), *teeth), circle(64, 64, 16))
    c.outlined(gear, vertical(rgb("f4f4f4"), rgb("b8bcc4"), 8, 120), 4)
    return c


def icon_sound():
    c = Canvas(128, 128)
    speaker = polygon([(14, 48), (36, 48), (66, 20), (66, 108), (36, 80), (14, 80)])
    c.outlined(speaker, vertical(rgb("f4f4f4"), rgb("b8bcc4"), 20, 108), 4)
    for r in (22, 40):
        c.outlined(arc(70, 64, r, 8, -48, 48), rgb("f4f4f4"), 3.5)
    return c


def icon_vibration():
    c = Canvas(128, 128)
    phone = box(40, 14, 88, 114, 10)
    c.outlined(phone, vertical(rgb("f4f4f4"), rgb("b8bcc4"), 14, 114), 4)
    c.fill(box(46, 24, 82, 98, 4), rgb("5a86d8"))
    c.fill(circle(64, 106, 4), rgb("8a8f98"))
    for side in (-1, 1):
        x = 64 + side * 38
        pts = [(x, 34), (x + side * 8, 46), (x, 58), (x + side * 8, 70), (x, 82), (x + side * 8, 94)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            c.outlined(segment(ax, ay, bx, by, 5), rgb("f4f4f4"), 2.5)
    return c


def hex_tile():
    # A flat-topped hexagon, 128 x 112; white and see-through so the tile colour shows on it.
    c = Canvas(128, 112)
    def hexagon(r):
        return polygon([(64 + r * math.cos(math.radians(a)), 56 + r * math.sin(math.radians(a)))
                        for a in range(0, 360, 60)])
    c.fill(hexagon(62), (1, 1, 1, 0.95))
    c.fill(hexagon(56), (1, 1, 1, 0.55))
    c.fill(subtract(hexagon(48), hexagon(45)), (1, 1, 1, 0.8))
    return c


SKIN, SKIN_DARK = rgb("f6cfa8"), rgb("d9a678")


def hint_hand():
    # A hand pointing up with its index finger: the fingertip is at the top centre (64, 6).
    c = Canvas(128, 128)
    skin = vertical(SKIN, SKIN_DARK, 0, 128)
    hand = union(segment(58, 14, 58, 74, 22),                     # index finger
                 box(40, 58, 104, 118, 18),                       # palm and folded fingers
                 segment(44, 86, 22, 66, 18))                     # thumb
    c.outlined(hand, skin, 4)
    for x in (68, 82, 96):
        c.fill(segment(x, 66, x, 80, 3), rgb("b7835a"))           # knuckles of the folded fingers
    c.fill(box(52, 8, 64, 20, 5), (1, 1, 1, 0.55))                 # nail
    c.fill(box(36, 114, 108, 128, 4), rgb("3a66c8"))               # sleeve cuff
    return c


def hint_arrow():
    # A thick arrow pointing down: its tip is the bottom centre (64, 122).
    c = Canvas(128, 128)
    arrow = polygon([(44, 6), (84, 6), (84, 62), (114, 62), (64, 122), (14, 62), (44, 62)])
    c.outlined(arrow, vertical(rgb("fff3a0"), rgb("ffb020"), 6, 122), 4)
    return c


PICTURES = {
    "button": button, "button_round": button_round, "panel": panel, "bar_back": bar_back, "bar_fill": bar_fill,
    "icon_archer": icon_archer, "icon_ballista": icon_ballista, "icon_coin": icon_coin, "icon_castle": icon_castle,
    "icon_settings": icon_settings, "icon_sound": icon_sound, "icon_vibration": icon_vibration,
    "hex_tile": hex_tile, "hint_hand": hint_hand, "hint_arrow": hint_arrow,
}


def write_art(put):
    """Hands every picture to put(content path, bytes)."""
    for name, draw in PICTURES.items():
        put("ui/%s.png" % name, draw().png())


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

    def put(path, data):
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    write_art(put)
    return 0


if __name__ == "__main__":
    sys.exit(main())
