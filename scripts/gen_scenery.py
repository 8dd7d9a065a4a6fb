"""The world around the battle: sky, ground, hills, mountains, trees, rocks and blob shadows.

Every piece is a cheap mesh authored as lists (vertices, vertex colours, triangles; the engine
works out the normals), so one material serves them all and each kind is one instanced draw
however often it stands. The battle lives in the x-y plane at z = 0 between x = -40 and 40; the
camera looks along +z from z of about -30 to -45, so scenery stands behind the castles (z > 24),
at the sides (|x| > 44) and far off, where the sky's haze fades it toward the horizon colour.
Nothing here has a collider: scenery never meets a projectile. Placement is drawn from one
seeded stream, so every run writes the same files.
"""

import math
import random

SEED = 1877

# The sky behind everything and the haze toward it (the engine's Sky component).
SKY = {"zenithColor": [0.27, 0.5, 0.86], "horizonColor": [0.8, 0.88, 0.95], "horizonBlend": 28,
       "fogStart": 70, "fogEnd": 260}

# The 3D scene's resolution against the screen's (the UI always has the screen's). Full: on
# software GL, filtering a 540 x 960 scene up to 1080 x 1920 cost more (about 12 ms of CPU a
# frame) than the three quarters of the scene's fill it saved; a GPU that scales in hardware
# would take renderHeightMax 960 here.
CAMERA_RENDER = {"renderScale": 1, "renderHeightMax": 0}

GRASS = (0.36, 0.6, 0.3)
EARTH = (0.55, 0.47, 0.3)
CASTLE_X = (-18.0, 18.0)


def r3(v):
    return round(v, 3)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(c, k):
    return tuple(min(1.0, max(0.0, x * k)) for x in c)


class MeshBuilder:
    """Vertices, colours and triangles; `tri` orders the corners so the front faces `outward`
    (the engine's front face is clockwise, whose cross product (b - a) x (c - a) points out)."""

    def __init__(self):
        self.v, self.c, self.t = [], [], []

    def vertex(self, p, color, alpha=None):
        self.v.append([r3(p[0]), r3(p[1]), r3(p[2])])
        col = [r3(color[0]), r3(color[1]), r3(color[2])]
        if alpha is not None:
            col.append(r3(alpha))
        self.c.append(col)
        return len(self.v) - 1

    def tri(self, a, b, c, outward):
        pa, pb, pc = self.v[a], self.v[b], self.v[c]
        u = [pb[i] - pa[i] for i in range(3)]
        w = [pc[i] - pa[i] for i in range(3)]
        n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]
        if sum(n[i] * outward[i] for i in range(3)) < 0:
            b, c = c, b
        self.t.extend([a, b, c])

    def facet(self, points, color, outward):
        """A flat triangle with vertices of its own (a faceted look)."""
        ids = [self.vertex(p, color) for p in points]
        self.tri(ids[0], ids[1], ids[2], outward)

    def asset(self):
        colors = self.c
        if any(len(c) == 4 for c in colors):
            colors = [c if len(c) == 4 else c + [1] for c in colors]
        return {"type": "Mesh", "fields": {"vertices": self.v, "vertexColors": colors, "triangles": self.t}}


def away(p, centre):
    return [p[i] - centre[i] for i in range(3)]


# ---------------------------------------------------------------- ground

def noise(x, z, seed):
    """Smooth value noise from a few sines: enough for colour patches and rolling land."""
    return (math.sin(x * 0.071 + seed) * math.cos(z * 0.053 + seed * 1.7) +
            0.5 * math.sin(x * 0.17 + z * 0.11 + seed * 2.3) +
            0.25 * math.cos(x * 0.31 - z * 0.27 + seed * 0.7)) / 1.75


def ground_height(x, z):
    # Flat where the battle is (bricks and the fallen land on the collider at height 0);
    # rolling land rises behind and beside it.
    reach = max(0.0, min(1.0, (max(z - 30.0, abs(x) - 70.0)) / 60.0))
    return reach * reach * (6.0 + 5.0 * noise(x, z, 3.0))


def ground_color(x, z):
    k = 1.0 + 0.11 * noise(x, z, 1.0)
    c = lerp(GRASS, (0.5, 0.62, 0.28), max(0.0, noise(x * 1.3, z * 1.3, 5.0)) * 0.6)
    # Trodden earth around each castle's foot.
    for cx in CASTLE_X:
        d = math.hypot(x - cx * 1.15, z * 1.4)
        if d < 13:
            c = lerp(c, EARTH, (1 - d / 13) * 0.55)
    return shade(c, k)


def ground_mesh():
    m = MeshBuilder()
    xs = [-240 + 10 * i for i in range(49)]
    zs = [-70, -55, -40, -30, -20, -12, -6, 0, 6, 12, 20, 30, 40, 55, 70, 90, 110, 135, 160, 190, 220, 260, 300]
    ids = {}
    for z in zs:
        for x in xs:
            ids[(x, z)] = m.vertex((x, ground_height(x, z), z), ground_color(x, z))
    for j in range(len(zs) - 1):
        for i in range(len(xs) - 1):
            a, b = ids[(xs[i], zs[j])], ids[(xs[i + 1], zs[j])]
            c, d = ids[(xs[i + 1], zs[j + 1])], ids[(xs[i], zs[j + 1])]
            m.tri(a, b, c, (0, 1, 0))
            m.tri(a, c, d, (0, 1, 0))
    return m.asset()


# ---------------------------------------------------------------- hills and mountains

def dome_mesh(rng, base, top, rings=5, segments=12, rough=0.12):
    """A unit dome (radius 1, height 1) sunk a little into the ground, smooth shared vertices."""
    m = MeshBuilder()
    grid = []
    for r in range(rings + 1):
        t = r / rings  # 0 at the foot, 1 at the top
        ring = []
        for s in range(segments if r < rings else 1):
            a = 2 * math.pi * s / segments
            radius = math.cos(t * math.pi / 2) * (1 + rng.uniform(-rough, rough) * (r < rings))
            y = math.sin(t * math.pi / 2) * (1 + rng.uniform(-rough, rough)) - 0.08
            col = shade(lerp(base, top, t), 1 + rng.uniform(-0.06, 0.06))
            ring.append(m.vertex((math.cos(a) * radius, y, math.sin(a) * radius), col))
        grid.append(ring)
    for r in range(rings):
        lo, hi = grid[r], grid[r + 1]
        for s in range(segments):
            a, b = lo[s], lo[(s + 1) % segments]
            if len(hi) == 1:
                m.tri(a, b, hi[0], away(m.v[a], (0, 0, 0)))
            else:
                c, d = hi[(s + 1) % segments], hi[s]
                m.tri(a, b, c, away(m.v[a], (0, -0.3, 0)))
                m.tri(a, c, d, away(m.v[a], (0, -0.3, 0)))
    return m.asset()


def mountain_mesh(rng):
    """A faceted peak (radius 1, height 1) with a snowy top."""
    m = MeshBuilder()
    segments = 9
    rim = []
    for s in range(segments):
        a = 2 * math.pi * s / segments + rng.uniform(-0.15, 0.15)
        r = rng.uniform(0.8, 1.1)
        rim.append((math.cos(a) * r, -0.05, math.sin(a) * r))
    shoulder = [(p[0] * 0.45 + rng.uniform(-0.06, 0.06), rng.uniform(0.5, 0.62), p[2] * 0.45) for p in rim]
    peak = (rng.uniform(-0.08, 0.08), 1.0, rng.uniform(-0.08, 0.08))
    rock, snow = (0.46, 0.48, 0.54), (0.94, 0.95, 0.98)
    for s in range(segments):
        n = (s + 1) % segments
        k = 1 + rng.uniform(-0.08, 0.08)
        m.facet([rim[s], rim[n], shoulder[n]], shade(rock, k), away(rim[s], (0, 0.2, 0)))
        m.facet([rim[s], shoulder[n], shoulder[s]], shade(rock, k * 0.95), away(rim[s], (0, 0.2, 0)))
        m.facet([shoulder[s], shoulder[n], peak], shade(snow, k), away(shoulder[s], (0, 0.3, 0)))
    return m.asset()


# ---------------------------------------------------------------- trees and rocks

TRUNK = (0.42, 0.28, 0.16)


def add_prism(m, rng, radius, y0, y1, segments, color, top_radius=None):
    top_radius = radius if top_radius is None else top_radius
    for s in range(segments):
        a0, a1 = 2 * math.pi * s / segments, 2 * math.pi * (s + 1) / segments
        p0 = (math.cos(a0) * radius, y0, math.sin(a0) * radius)
        p1 = (math.cos(a1) * radius, y0, math.sin(a1) * radius)
        q0 = (math.cos(a0) * top_radius, y1, math.sin(a0) * top_radius)
        q1 = (math.cos(a1) * top_radius, y1, math.sin(a1) * top_radius)
        mid = (math.cos((a0 + a1) / 2), 0, math.sin((a0 + a1) / 2))
        k = 1 + rng.uniform(-0.05, 0.05)
        m.facet([p0, p1, q1], shade(color, k), mid)
        m.facet([p0, q1, q0], shade(color, k), mid)


def add_cone(m, rng, radius, y0, y1, segments, color, turn=0.0):
    apex = (0, y1, 0)
    for s in range(segments):
        a0 = 2 * math.pi * s / segments + turn
        a1 = 2 * math.pi * (s + 1) / segments + turn
        p0 = (math.cos(a0) * radius, y0, math.sin(a0) * radius)
        p1 = (math.cos(a1) * radius, y0, math.sin(a1) * radius)
        mid = (math.cos((a0 + a1) / 2), 0.4, math.sin((a0 + a1) / 2))
        m.facet([p0, p1, apex], shade(color, 1 + rng.uniform(-0.08, 0.08)), mid)
        m.facet([p0, p1, (0, y0, 0)], shade(color, 0.7), (0, -1, 0))


def pine_mesh(rng):
    m = MeshBuilder()
    add_prism(m, rng, 0.18, 0, 0.9, 5, TRUNK, 0.14)
    green = (0.17, 0.42, 0.22)
    for i, (r, y0, y1) in enumerate([(1.25, 0.7, 2.6), (1.0, 1.6, 3.4), (0.7, 2.5, 4.2)]):
        add_cone(m, rng, r, y0, y1, 7, shade(green, 1 + 0.08 * i), turn=i * 0.4)
    return m.asset()


def blob(m, rng, centre, radius, color, segments=7, rings=4, rough=0.1):
    """A faceted lump: a coarse sphere whose vertices are pushed in and out."""
    pts = []
    for r in range(rings + 1):
        t = math.pi * r / rings
        ring = []
        for s in range(segments if 0 < r < rings else 1):
            a = 2 * math.pi * s / segments + r * 0.5
            k = radius * (1 + rng.uniform(-rough, rough))
            ring.append((centre[0] + math.sin(t) * math.cos(a) * k, centre[1] + math.cos(t) * k * 0.9,
                         centre[2] + math.sin(t) * math.sin(a) * k))
        pts.append(ring)
    for r in range(rings):
        lo, hi = pts[r], pts[r + 1]
        for s in range(segments):
            if len(lo) == 1:
                tri = [lo[0], hi[s], hi[(s + 1) % segments]]
            elif len(hi) == 1:
                tri = [lo[s], lo[(s + 1) % segments], hi[0]]
            else:
                for q in ([lo[s], lo[(s + 1) % segments], hi[(s + 1) % segments]],
                          [lo[s], hi[(s + 1) % segments], hi[s]]):
                    m.facet(q, shade(color, 1 + rng.uniform(-0.09, 0.09)), away(q[0], centre))
                continue
            m.facet(tri, shade(color, 1 + rng.uniform(-0.09, 0.09)), away(tri[0], centre))


def round_tree_mesh(rng):
    m = MeshBuilder()
    add_prism(m, rng, 0.2, 0, 1.5, 5, TRUNK, 0.15)
    blob(m, rng, (0, 2.3, 0), 1.25, (0.3, 0.55, 0.22))
    blob(m, rng, (0.5, 2.9, 0.2), 0.8, (0.36, 0.62, 0.25))
    return m.asset()


def bush_mesh(rng):
    m = MeshBuilder()
    blob(m, rng, (0, 0.35, 0), 0.6, (0.28, 0.52, 0.22), segments=6, rings=3, rough=0.15)
    blob(m, rng, (0.55, 0.25, 0.1), 0.42, (0.33, 0.58, 0.24), segments=6, rings=3, rough=0.15)
    return m.asset()


def rock_mesh(rng):
    m = MeshBuilder()
    blob(m, rng, (0, 0.25, 0), 0.6, (0.56, 0.55, 0.52), segments=6, rings=3, rough=0.25)
    return m.asset()


def tuft_mesh(rng):
    """A few blades of grass, a handful of triangles seen from both sides."""
    m = MeshBuilder()
    for i in range(5):
        a = 2 * math.pi * i / 5 + rng.uniform(-0.3, 0.3)
        d = (math.cos(a) * 0.12, 0, math.sin(a) * 0.12)
        side = (-math.sin(a) * 0.07, 0, math.cos(a) * 0.07)
        tip = (d[0] * 2.5, rng.uniform(0.35, 0.6), d[2] * 2.5)
        col = shade((0.3, 0.55, 0.22), rng.uniform(0.85, 1.15))
        pts = [(d[0] - side[0], 0, d[2] - side[2]), (d[0] + side[0], 0, d[2] + side[2]), tip]
        m.facet(pts, col, (d[0], 0.2, d[2]))
        m.facet(pts, col, (-d[0], 0.2, -d[2]))
    return m.asset()


def shadow_mesh():
    """A soft round shadow of radius 1 lying flat: dark at the centre, clear at the rim."""
    m = MeshBuilder()
    segments = 16
    centre = m.vertex((0, 0, 0), (0, 0, 0), 0.42)
    mid = [m.vertex((math.cos(a) * 0.6, 0, math.sin(a) * 0.6), (0, 0, 0), 0.3)
           for a in (2 * math.pi * s / segments for s in range(segments))]
    rim = [m.vertex((math.cos(a), 0, math.sin(a)), (0, 0, 0), 0.0)
           for a in (2 * math.pi * s / segments for s in range(segments))]
    for s in range(segments):
        n = (s + 1) % segments
        m.tri(centre, mid[s], mid[n], (0, 1, 0))
        m.tri(mid[s], rim[s], rim[n], (0, 1, 0))
        m.tri(mid[s], rim[n], mid[n], (0, 1, 0))
    return m.asset()


# ---------------------------------------------------------------- placement

def free_of_battle(x, z):
    """Scenery stays off the castles, the ground between them and the camera's foreground."""
    if z < -14:
        return False
    if abs(x) < 44 and z < 24:
        return False
    return True


def scatter(rng, out, count, xs, zs, make, ok=free_of_battle):
    """Appends `count` pieces at random spots where `ok` holds; make(x, z) gives the mesh and
    the scale along x, y and z."""
    placed = 0
    while placed < count:
        x, z = rng.uniform(*xs), rng.uniform(*zs)
        if not ok(x, z):
            continue
        kind, sx, sy, sz = make(x, z)
        out.append((kind, (x, ground_height(x, z), z), rng.uniform(0, 360), (sx, sy, sz)))
        placed += 1


def placements(rng):
    """(mesh, position, yaw, scale) for every piece of scenery, far ones first."""
    out = []
    for i in range(9):
        x = -260 + i * 65 + rng.uniform(-15, 15)
        out.append(("Mountain", (x, 0, rng.uniform(230, 270)), rng.uniform(0, 360),
                    (rng.uniform(45, 70), rng.uniform(40, 75), rng.uniform(40, 55))))
    for i in range(14):
        x = -230 + i * 35 + rng.uniform(-10, 10)
        z = rng.uniform(110, 170)
        out.append(("HillA" if i % 2 else "HillB", (x, ground_height(x, z) - 1, z), rng.uniform(0, 360),
                    (rng.uniform(28, 45), rng.uniform(10, 22), rng.uniform(18, 28))))
    for i in range(10):
        x = -150 + i * 33 + rng.uniform(-8, 8)
        z = rng.uniform(55, 85)
        out.append(("HillB" if i % 2 else "HillA", (x, ground_height(x, z) - 0.5, z), rng.uniform(0, 360),
                    (rng.uniform(14, 24), rng.uniform(5, 10), rng.uniform(10, 16))))
    # Trees: groves at the sides and a belt behind the castles.
    def tree(x, z):
        s = rng.uniform(0.85, 1.5)
        return ("TreePine" if rng.random() < 0.55 else "TreeRound", s, s * rng.uniform(0.9, 1.2), s)
    scatter(rng, out, 70, (-110, 110), (-12, 70), tree)
    scatter(rng, out, 26, (-90, 90), (-12, 40), lambda x, z: ("Bush",) + (rng.uniform(0.8, 1.6),) * 3)

    def rock(x, z):
        s = rng.uniform(0.6, 2.2)
        return ("Rock", s * rng.uniform(0.9, 1.4), s * rng.uniform(0.6, 1.0), s)
    scatter(rng, out, 22, (-90, 90), (-12, 45), rock)
    # Low pieces in front of the castles and between them: the ground the camera looks down on.
    scatter(rng, out, 18, (-60, 60), (-14, -4), lambda x, z: ("Rock",) + (rng.uniform(0.3, 0.7),) * 3,
            ok=lambda x, z: True)
    scatter(rng, out, 160, (-70, 70), (-16, 30), lambda x, z: ("Tuft",) + (rng.uniform(0.7, 1.4),) * 3,
            ok=lambda x, z: min(abs(x - c) for c in CASTLE_X) > 3 or z < -4)
    return out


def write_scenery(g):
    """Writes the scenery's meshes and materials into the pack; returns the scene nodes of the
    world around the battle (the ground first), for the game scene's Environment."""
    rng = random.Random(SEED)
    meshes = {
        "Ground": ground_mesh(),
        "HillA": dome_mesh(rng, (0.3, 0.52, 0.27), (0.44, 0.64, 0.32)),
        "HillB": dome_mesh(rng, (0.33, 0.55, 0.3), (0.5, 0.66, 0.34), rings=4, segments=10, rough=0.18),
        "Mountain": mountain_mesh(rng),
        "TreePine": pine_mesh(rng),
        "TreeRound": round_tree_mesh(rng),
        "Bush": bush_mesh(rng),
        "Rock": rock_mesh(rng),
        "Tuft": tuft_mesh(rng),
        "BlobShadow": shadow_mesh(),
    }
    for name, value in meshes.items():
        g.put(g.mesh(name), value)
    # Colours live in the vertices; the material only lets the light in.
    g.put(g.mat("Scenery"), g.asset("Material", {"color": [1, 1, 1]}))
    g.put(g.mat("Shadow"), g.asset("Material", {"color": [1, 1, 1], "unlit": True}))
    pieces = [g.node("%s%d" % (kind, i), renderer(g, kind), pos=[r3(p) for p in pos], rot=[0, r3(yaw), 0],
                     scale=[r3(s) for s in scale])
              for i, (kind, pos, yaw, scale) in enumerate(placements(rng))]
    return [g.node("Sky", [g.comp("Sky", SKY)]), g.node("Scenery", children=pieces)]


def renderer(g, kind):
    return [g.comp("MeshFilter", {"mesh": g.mesh(kind)}), g.comp("MeshRenderer", {"materials": [g.mat("Scenery")]})]


def shadow_node(g, radius, y=0.03):
    """A soft shadow under a tower or a unit, lying on the surface it stands on."""
    return g.node("Shadow", renderer(g, "BlobShadow")[:1] +
                  [g.comp("MeshRenderer", {"materials": [g.mat("Shadow")]})],
                  pos=[0, y, 0], scale=[r3(radius), 1, r3(radius)])
