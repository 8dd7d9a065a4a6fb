"""The battle flow's content: the battle bookkeeping and bomb stock on the castle feature, the
explosion on every bomb projectile, the start-up of the analytics and social services with their
configuration, and the victory and defeat screens with the pictures they need.

Called from gen_content.py once every other module has written the scene: write_flow(g) with
that module (its helpers, `put` and `OUT`). It adds CastleLogic and CastleBonusLogic to the castle
feature's node, the analytics and social start-up to the Systems node, a Bomb to each bomb
template (the thrown bomb, the balloon's bomb preset and the bomb riding in each balloon) naming
the blast's preset (presets/bombs/Bomb.json), the
result screens' singletons, and their screens over the others on the UI root (under the bomb
claim panel, which pauses the battle and is never up with them).

Layout, on the screens' portrait 1080 x 1920 canvas (a 540 x 960 window shows it at half size):
a dimmed screen with one panel in the middle holding the ribbon with the title, the result's
emblem, the money earned, the castle progress and the continue button; nothing smaller than 40
reference units of text, so the smallest line is 20 pixels tall at 540 x 960. The pictures are
drawn with scripts/gen_art.py's shapes, in its style (flat fills, a dark outline, light-grey
faces tinted by the UI image).
"""

import math

import gen_art as art
import gen_screens as s

# The app's id with the social network: configuration, read by SocialSdkSystem at start-up.
SOCIAL_APP_ID = "keepfire.local"

# The explosion of a bomb in a room (castle/bomb.h): a room is 3 across, so a reach of 4 covers
# it from wherever the bomb lands in it; over one physics step the push throws a 2 kg brick off
# at about 8 per second, clear of its tower.
# One preset for every bomb template, so the blast is tuned in one file.
BOMB_PRESET = "presets/bombs/Bomb.json"
BOMB_BLAST = {"Force": 800, "Radius": 4}
# Shake: the blast's camera kick (0 to 1): a clear jolt that settles in under half a second.
BOMB = {"Preset": BOMB_PRESET, "Timer": 0, "FX_Explosion": "prefabs/fx/FX_Explosion.json", "Shake": 0.85}
BOMB_PREFABS = ["prefabs/bullets/Bomb.json", "prefabs/bullets/BalloonBomb.json"]

# ---------------------------------------------------------------- colours

GOLD_RIBBON = [1.0, 0.78, 0.22, 1]
GREY_RIBBON = [0.55, 0.58, 0.66, 1]
ORANGE = [1.0, 0.58, 0.2, 1]           # the defeat screen's retry button
MONEY = [0.55, 0.36, 0.05, 1]          # the earnings, dark gold on the light panel

# ---------------------------------------------------------------- pictures


def ribbon():
    # A banner with folded tails, light grey so the UI image's colour tints it; 512 x 160.
    c = art.Canvas(512, 160)
    for side in (-1, 1):
        x_in, x_out = 256 + side * 190, 256 + side * 250
        tail = art.polygon([(x_in, 44), (x_out, 44), (x_out - side * 30, 92), (x_out, 140), (x_in, 140)])
        c.outlined(tail, art.vertical(art.rgb("c8c8c8"), art.rgb("9a9a9a"), 44, 140), 4)
        fold = art.polygon([(256 + side * 190, 118), (256 + side * 214, 140), (256 + side * 190, 140)])
        c.fill(fold, art.rgb("6a6a6a"))
    band = art.box(62, 14, 450, 120, 10)
    c.outlined(band, art.vertical(art.rgb("ffffff"), art.rgb("d6d6d6"), 14, 120), 4)
    c.fill(art.box(78, 22, 434, 42, 8), (1, 1, 1, 0.45))
    return c


def trophy_star():
    # A golden star with a bright face and rays behind it: the victory emblem; 256 x 256.
    c = art.Canvas(256, 256)
    rays = []
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 4), math.radians(i * 22.5 + 4)
        rays.append(art.polygon([(128, 128), (128 + 128 * math.cos(a0), 128 + 128 * math.sin(a0)),
                                 (128 + 128 * math.cos(a1), 128 + 128 * math.sin(a1))]))
    c.fill(art.union(*rays), art.radial((1, 0.9, 0.45, 0.8), (1, 0.85, 0.35, 0.0), 128, 128, 128))
    big = art.star(128, 136, 92, 40)
    c.outlined(big, art.vertical(art.rgb("ffe680"), art.rgb("f0a020"), 44, 220), 6)
    c.fill(art.star(128, 136, 56, 24), (1, 1, 1, 0.28))
    c.fill(art.box(104, 70, 128, 84, 6), (1, 1, 1, 0.6))
    return c


def broken_shield():
    # The defeat emblem: a blue heater shield split down a jagged crack, its halves tipped apart;
    # 256 x 256.
    c = art.Canvas(256, 256)
    side = [(200 - 72 * (1 - math.cos(t * math.pi / 2)), 100 + 120 * math.sin(t * math.pi / 2))
            for t in (i / 8 for i in range(9))]
    shield = art.polygon([(56, 28), (200, 28)] + side + [(256 - x, y) for x, y in reversed(side)])
    crack = [(128, 20), (114, 72), (140, 116), (116, 162), (134, 200), (128, 236)]
    halves = (
        (art.subtract(shield, art.polygon(crack + [(260, 240), (260, 0)])), -14, -7),
        (art.subtract(shield, art.polygon(crack + [(-4, 240), (-4, 0)])), 14, 7),
    )
    paint = art.vertical(art.rgb("7f9fe0"), art.rgb("3a5aa8"), 28, 220)
    for (f, (x0, y0, x1, y1)), dx, turn in halves:
        cs, sn = math.cos(math.radians(turn)), math.sin(math.radians(turn))

        def moved(x, y, f=f, dx=dx, cs=cs, sn=sn):
            # The half turned about the shield's foot (128, 220) and moved aside.
            px, py = x - dx - 128, y - 220
            return f(128 + px * cs + py * sn, 220 - px * sn + py * cs)
        half = (moved, (x0 - 40, y0 - 30, x1 + 40, y1 + 10))
        c.outlined(half, paint, 5)
        c.fill(art.grow(half, -16), (1, 1, 1, 0.18))
    return c


def icon_retry():
    # A round arrow closing on itself: replay the level; 128 x 128, white so it reads on colour.
    c = art.Canvas(128, 128)
    c.outlined(art.arc(64, 66, 38, 14, 60, 350), art.rgb("ffffff"), 3.5)
    head = art.polygon([(84, 14), (110, 40), (74, 50)])
    c.outlined(head, art.rgb("ffffff"), 3.5)
    return c


def icon_next():
    # An arrow pointing right: on to the next level; 128 x 128.
    c = art.Canvas(128, 128)
    arrow = art.polygon([(14, 48), (66, 48), (66, 18), (116, 64), (66, 110), (66, 80), (14, 80)])
    c.outlined(arrow, art.rgb("ffffff"), 3.5)
    return c


PICTURES = {
    "result_ribbon": ribbon,
    "result_star": trophy_star,
    "result_shield": broken_shield,
    "icon_retry": icon_retry,
    "icon_next": icon_next,
}

# ---------------------------------------------------------------- the result views

PANEL_SIZE = (860, 1080)
# Its tails stay on the narrowest canvas (a 20:9 phone, gen_screens.MIN_CANVAS_W).
RIBBON_SIZE = (940, 293)
assert RIBBON_SIZE[0] <= s.MIN_CANVAS_W


def result_view(g, name, title, ribbon_colour, emblem, button_text, button_colour, button_icon):
    money = s.ui(g, "Money", s.rect((0, -30), (560, 120)), children=[
        s.icon(g, "Coin", "icon_coin", s.rect((-190, 0), (112, 112))),
        s.label(g, "Text", "+0", s.rect((60, 0), (380, 120)), size=100, color=MONEY, align=s.LEFT, id="money"),
    ])
    progress = s.ui(g, "PanelProgress", s.rect((0, -215), (700, 170)), id="progress", children=[
        s.label(g, "Caption", "NEXT CASTLE", s.rect((0, 50), (500, 60)), size=44),
        s.icon(g, "Castle", "icon_castle", s.rect((-280, -10), (120, 120))),
        s.ui(g, "Bar", s.rect((0, -30), (400, 48)), [s.image(g, "bar_back", border=s.BAR_BORDER, raycast=False),
                                                     g.comp("Slider", {"fillRect": "#fill", "maxValue": 1}, id="slider")],
             children=[s.ui(g, "Fill", s.STRETCH, [s.image(g, "bar_fill", s.GOLD, border=s.BAR_BORDER,
                                                            raycast=False)], rect_id="fill")]),
        s.label(g, "Percent", "0%", s.rect((300, -30), (140, 70)), size=50, align=s.LEFT, id="percent"),
    ])
    button = s.button(g, "ButtonContinue", s.rect((0, -420), (560, 170)), color=button_colour, id="continue",
                      children=[
                          s.label(g, "Text", button_text, s.rect((-40, 0), (400, 130)), size=68, color=s.LIGHT),
                          s.icon(g, "Icon", button_icon, s.rect((200, 0), (96, 96))),
                      ])
    panel = s.ui(g, "Panel", s.rect((0, -40), PANEL_SIZE), [s.image(g, "panel", border=s.PANEL_BORDER)], children=[
        s.ui(g, "Ribbon", s.rect((0, 500), RIBBON_SIZE), [s.image(g, "result_ribbon", ribbon_colour, raycast=False,
                                                                  aspect=True)],
             children=[s.label(g, "Title", title, s.rect((0, 40), (700, 140)), size=96, color=s.LIGHT)]),
        s.icon(g, "Emblem", emblem, s.rect((0, 215), (340, 340))),
        money, progress, button,
    ])
    fields = {"ButtonContinue": "#continue", "TextMoney": "#money", "PanelProgress": "#progress",
              "CastleProgress": "#slider", "TextProgress": "#percent"}
    return s.ui(g, name, s.STRETCH, [g.comp(name, fields), s.image(g, None, s.DIM)], [panel])


def victory_view(g):
    return result_view(g, "VictoryView", "VICTORY!", GOLD_RIBBON, "result_star", "NEXT", s.GREEN, "icon_next")


def defeat_view(g):
    return result_view(g, "DefeatView", "DEFEAT", GREY_RIBBON, "result_shield", "RETRY", ORANGE, "icon_retry")


# ---------------------------------------------------------------- the scene

def _child(nodes, name):
    return next((n for n in nodes if n["name"] == name), None)


def _add_component(node, comp):
    """Adds comp unless the node already carries one of its type (another module's own)."""
    comps = node.setdefault("components", [])
    if not any(c["type"] == comp["type"] for c in comps):
        comps.append(comp)


def _bomb(g):
    return g.comp("Bomb", dict(BOMB))


def _balloon_bombs(node):
    """Every object of a balloon template that carries the balloon's bomb projectile."""
    if any(c["type"] == "BulletObject" for c in node.get("components", [])):
        yield node
    for child in node.get("children", []):
        yield from _balloon_bombs(child)


def write_bombs(g):
    g.put(BOMB_PRESET, g.asset("BombPreset", dict(BOMB_BLAST)))
    for path in BOMB_PREFABS:
        _add_component(g.OUT[path]["prefab"], _bomb(g))
    for path, value in g.OUT.items():
        if path.startswith("prefabs/balloons/") and isinstance(value, dict):
            for carrier in _balloon_bombs(value["prefab"]):
                _add_component(carrier, _bomb(g))


def write_flow(g):
    """g: the gen_content module (put, OUT, asset, node, comp, feature)."""
    for name, draw in PICTURES.items():
        g.put("ui/%s.png" % name, draw().png())
    write_bombs(g)

    views = {}
    for build in (victory_view, defeat_view):
        view = build(g)
        views[view["name"]] = "prefabs/ui/%s.json" % view["name"]
        g.put(views[view["name"]], {"prefab": view})
    g.put("settings/VictoryUI.json", g.asset("VictoryUISettings", {"View": views["VictoryView"]}))
    g.put("settings/DefeatUI.json", g.asset("DefeatUISettings", {"View": views["DefeatView"]}))
    g.put("settings/SocialSdk.json", g.asset("SocialSdkSettings", {"AppId": SOCIAL_APP_ID}))

    scene = g.OUT["scenes/Game.json"]
    systems = _child(scene["roots"], "Systems")
    castle = _child(systems["children"], "Castle")
    for logic in ("CastleLogic", "CastleBonusLogic"):
        _add_component(castle, g.comp(logic))
    systems["children"] += [
        g.node("Analytics", [g.comp("AnalyticsSystem")]),
        g.node("SocialSdk", [g.comp("SocialSdkSystem", {"settings": "settings/SocialSdk.json"})]),
        g.feature("VictoryUI", {"settings": "settings/VictoryUI.json"}),
        g.feature("DefeatUI", {"settings": "settings/DefeatUI.json"}),
    ]

    screens = _child(scene["roots"], "UI")["children"]
    bonus = _child(screens, "BonusUI")
    at = screens.index(bonus) if bonus else len(screens)
    screens[at:at] = [s.ui(g, "VictoryUI", s.STRETCH, [g.comp("VictoryUILogic")]),
                      s.ui(g, "DefeatUI", s.STRETCH, [g.comp("DefeatUILogic")])]
