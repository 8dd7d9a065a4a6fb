"""The battle HUD's content: the battle screen (both armies' bars and counts, the bomb controls),
the bomb claim panel, the aim readout that floats beside the aim, and the screens that show the
aim and bomb hints (they use the tutorial's view), with the pictures they need.

Called from gen_content.py once the screens are written: write_hud(g) with that module (its
helpers, `put` and `OUT`). It adds the features' singletons to the scene's Systems node and the
screens to the UI root: the readout and the battle screen under every other screen, the hints
over the tutorial's own, the claim panel over everything.

Layout, on the screens' portrait 1080 x 1920 canvas (a 540 x 960 window shows it at half size):
the armies' plates keep to the top 10 % of the screen, the bomb controls to the bottom-left
corner, clear of the castles the camera frames and of the middle of the screen where the player
pulls back to aim. Nothing but the buttons catches touches, so a drag may start over a plate.
The pictures are drawn with scripts/gen_art.py's shapes, in its style (flat fills, a dark
outline, light-grey button faces tinted by the UI image).
"""

import math

import gen_art as art
import gen_screens as s

# ---------------------------------------------------------------- colours

BLUE_SIDE = [0.26, 0.52, 0.97, 1]
RED_SIDE = [0.93, 0.27, 0.22, 1]
PLATE = [0.1, 0.12, 0.18, 0.72]       # the armies' plates, dark so white numbers read over sky
BOMB_FACE = [1.0, 0.62, 0.2, 1]       # the bomb button
BADGE = [0.9, 0.2, 0.16, 1]           # the bomb count
READOUT = [0.1, 0.12, 0.18, 0.78]

# ---------------------------------------------------------------- pictures

INK = art.OUTLINE


def icon_bomb():
    # A round bomb leaning right, its fuse up-right with a spark at the end.
    c = art.Canvas(128, 128)
    ball = art.circle(56, 74, 42)
    c.outlined(ball, art.radial(art.rgb("5a5e6a"), art.rgb("202228"), 42, 58, 56), 4)
    c.fill(art.box(28, 44, 52, 56, 6), (1, 1, 1, 0.35))                                    # shine
    cap = art.polygon(art.rotate_points([(74, 24), (98, 24), (98, 44), (74, 44)], 86, 34, 38))
    c.outlined(cap, art.rgb("8a8f98"), 3.5)
    c.outlined(art.arc(104, 30, 14, 5, 100, 200), art.rgb("c9a46a"), 2.5)                # fuse
    c.fill(art.star(103, 14, 15, 6.5, points=8), art.rgb("ffd23a"))                       # spark
    c.fill(art.star(103, 14, 7.5, 3.2, points=8), art.rgb("fff6c0"))
    return c


def shield(colour):
    def draw():
        # A heater shield in the side's colour with a light cross and rim.
        c = art.Canvas(128, 128)
        # The lower edges curve in to the point (sampled, so the outline is one polygon).
        side = [(112 - 48 * (1 - math.cos(t * math.pi / 2)), 56 + 66 * math.sin(t * math.pi / 2))
                for t in (i / 8 for i in range(9))]
        outline = art.polygon([(16, 10), (112, 10)] + side + [(128 - x, y) for x, y in reversed(side)])
        c.outlined(outline, art.vertical(art.rgb(colour[0]), art.rgb(colour[1]), 8, 122), 4)
        c.fill(art.subtract(art.grow(outline, -8), art.grow(outline, -13)), (1, 1, 1, 0.55))
        c.fill(art.box(58, 22, 70, 98, 3), (1, 1, 1, 0.9))
        c.fill(art.box(34, 44, 94, 56, 3), (1, 1, 1, 0.9))
        return c
    return draw


def icon_angle():
    # Two rays from one corner with the arc between them.
    c = art.Canvas(128, 128)
    ink = art.rgb("f4f4f4")
    c.outlined(art.segment(18, 108, 116, 108, 9), ink, 3)
    c.outlined(art.segment(18, 108, 94, 30, 9), ink, 3)
    c.outlined(art.arc(18, 108, 58, 7, 0, 46), art.rgb("ffd23a"), 3)
    return c


def icon_force():
    # A fat arrow to the right with speed lines behind it.
    c = art.Canvas(128, 128)
    head = art.polygon([(40, 40), (74, 40), (74, 18), (120, 64), (74, 110), (74, 88), (40, 88)])
    c.outlined(head, art.vertical(art.rgb("fff3a0"), art.rgb("ffb020"), 18, 110), 4)
    for y, x0 in ((46, 8), (64, 2), (82, 8)):
        c.outlined(art.segment(x0, y, 28, y, 7), art.rgb("f4f4f4"), 2.5)
    return c


def burst():
    # Soft golden rays behind the claimed bomb.
    c = art.Canvas(256, 256)
    rays = []
    for i in range(12):
        a0 = math.radians(i * 30 - 6)
        a1 = math.radians(i * 30 + 6)
        rays.append(art.polygon([(128, 128), (128 + 130 * math.cos(a0), 128 + 130 * math.sin(a0)),
                                 (128 + 130 * math.cos(a1), 128 + 130 * math.sin(a1))]))
    c.fill(art.union(*rays), art.radial((1, 0.86, 0.35, 0.85), (1, 0.86, 0.35, 0.0), 128, 128, 128))
    c.fill(art.circle(128, 128, 70), art.radial((1, 0.95, 0.7, 0.9), (1, 0.9, 0.5, 0.0), 128, 128, 70))
    return c


def icon_pause():
    # Two upright bars.
    c = art.Canvas(128, 128)
    for x in (34, 74):
        c.fill(art.box(x, 26, x + 22, 102, 6), art.rgb("4a505c"))
    return c


# The rings of the unit icons by class (three merge steps each): bronze, silver, gold; the stars
# under the picture count the steps within the class.
TIER_RINGS = [("e0a060", "9a5a24"), ("eef2f6", "9aa6b4"), ("ffe27a", "c89a10")]


def overlay(dst, src):
    """Composites canvas src over dst (both premultiplied, the same size)."""
    for d, p in zip(dst.px, src.px):
        k = 1 - p[3]
        for i in range(4):
            d[i] = p[i] + d[i] * k


def unit_icon(base, unit_class, stars):
    def draw():
        c = art.Canvas(128, 128)
        top, bottom = TIER_RINGS[min(unit_class, len(TIER_RINGS) - 1)]
        c.outlined(art.circle(64, 60, 56), art.vertical(art.rgb(top), art.rgb(bottom), 4, 116), 3)
        c.fill(art.circle(64, 60, 46), art.rgb("fbf7ee"))
        overlay(c, base())
        width = 22
        x0 = 64 - (stars - 1) * width / 2
        for i in range(stars):
            c.outlined(art.star(x0 + i * width, 112, 12, 5.2), art.rgb("ffd23a"), 2.5)
        return c
    return draw


def unit_icons(g):
    """group kind -> picture name, one picture per kind of every merge chain: the ring changes
    every third merge step (bronze, silver, gold) and the stars count the steps within a ring."""
    out = {}
    by_id = g.GROUPS
    roots = [gid for gid in by_id if not any(m == gid for _, (_, _, m, _) in by_id.items())]
    for root in sorted(roots):
        gid, step = root, 0
        while gid:
            kind, _count, merge_id, _ = by_id[gid]
            weapon = g.UNIT_KINDS[kind]["weapon"]
            base = art.icon_ballista if weapon == "Ballista" else art.icon_archer
            out[gid] = ("icon_unit_%d" % gid, unit_icon(base, step // 3, step % 3 + 1))
            gid, step = merge_id, step + 1
    return out


PICTURES = {
    "icon_bomb": icon_bomb,
    "icon_pause": icon_pause,
    "icon_army_blue": shield(("5b8cf0", "2a55b8")),
    "icon_army_red": shield(("f06a5b", "b8302a")),
    "icon_angle": icon_angle,
    "icon_force": icon_force,
    "bonus_burst": burst,
}

# ---------------------------------------------------------------- the battle screen

# Both plates and the gap between them fit the narrowest canvas (gen_screens.MIN_CANVAS_W).
PLATE_SIZE = (430, 136)
PLATE_TOP = 28
PLATE_GAP = 12
assert 2 * (PLATE_SIZE[0] + PLATE_GAP) + 2 * s.EDGE <= s.MIN_CANVAS_W + 40
BAR_SIZE = (250, 40)
SLIDER_RIGHT_TO_LEFT = 1  # SliderDirection.RightToLeft: the red bar drains toward the middle
# Under the plates: the level in the middle, the pause button at the right edge.
UNDER_PLATES = PLATE_TOP + PLATE_SIZE[1] + 22
PAUSE_SIZE = 120

BOMB_SIZE = 230          # the round bomb button
BOMB_LEFT, BOMB_Y = s.EDGE, 250
# The add button stands right of the bomb button, past the bomb hint's hand (which points at the
# bomb button from its lower right).
ADD_DX = 300
ADD_SIZE = (180, 116)


def army_plate(g, side, x, icon_x, number_id, slider_id, fill_id, colour, direction=0):
    """One army's plate: its shield, the count of living units and the bar of the share alive."""
    text_x = -icon_x * 0.28
    return s.ui(g, side + "Army", s.top(x, PLATE_TOP, PLATE_SIZE),
                [s.image(g, "panel", PLATE, raycast=False, border=s.PANEL_BORDER)], children=[
        s.icon(g, "Shield", "icon_army_" + side.lower(), s.rect((icon_x, 0), (104, 104))),
        s.label(g, "Count", "0", s.rect((text_x, 26), (300, 64)), size=56, color=s.LIGHT, id=number_id),
        s.ui(g, "Bar", s.rect((text_x, -32), BAR_SIZE),
             [s.image(g, "bar_back", border=s.BAR_BORDER, raycast=False),
              g.comp("Slider", {"fillRect": "#" + fill_id, "direction": direction, "maxValue": 1}, id=slider_id)],
             children=[s.ui(g, "Fill", s.STRETCH, [s.image(g, "bar_fill", colour, border=s.BAR_BORDER,
                                                            raycast=False)], rect_id=fill_id)]),
    ])


def bomb_controls(g):
    bomb = s.ui(g, "ButtomBomb", s.bottom_left(BOMB_LEFT, BOMB_Y, (BOMB_SIZE, BOMB_SIZE)),
                [s.image(g, "button_round", BOMB_FACE), g.comp("Button", id="bomb")], children=[
        s.icon(g, "Icon", "icon_bomb", s.rect((0, 6), (150, 150))),
        s.ui(g, "Off", s.STRETCH, [s.image(g, "button_round", s.OFF, raycast=False)], id="bombOff", active=False),
        s.ui(g, "Badge", s.rect((78, 78), (92, 92)), [s.image(g, "button_round", BADGE, raycast=False)], children=[
            s.label(g, "Count", "0", s.rect((0, 4), (92, 70)), size=50, color=s.LIGHT, id="bombText")]),
    ])
    # What the add button gives, said on it and under it.
    add_left = BOMB_LEFT + BOMB_SIZE / 2 + ADD_DX - ADD_SIZE[0] / 2
    add = s.button(g, "ButtomBombAdd", s.bottom_left(add_left, BOMB_Y, ADD_SIZE), color=s.GREEN, id="bombAdd",
                   children=[
        s.label(g, "Plus", "+1", s.rect((-34, 4), (90, 90)), size=56, color=s.LIGHT),
        s.icon(g, "Bomb", "icon_bomb", s.rect((40, 4), (72, 72))),
        s.ui(g, "Caption", s.rect((0, -ADD_SIZE[1] / 2 - 36), (210, 58)),
             [s.image(g, "panel", PLATE, raycast=False, border=s.PANEL_BORDER)], children=[
            s.label(g, "Text", "FREE BOMB", s.STRETCH, size=34, color=s.LIGHT)]),
    ])
    return s.ui(g, "BombButtons", s.STRETCH, id="bombButtons", active=False, children=[bomb, add])


def bomb_armed(g):
    """Where the bomb button was, while the bomb goes with the coming volley: the bomb in a gold
    burst and ARMED over it."""
    return s.ui(g, "BombArmed", s.bottom_left(BOMB_LEFT, BOMB_Y, (BOMB_SIZE, BOMB_SIZE)),
                [s.pulse(g, end=1.08, duration=0.7)], id="bombArmed", active=False, children=[
        s.icon(g, "Burst", "bonus_burst", s.rect((0, 0), (300, 300))),
        s.ui(g, "Ring", s.rect((0, 0), (BOMB_SIZE, BOMB_SIZE)), [s.image(g, "button_round", s.GOLD, raycast=False)]),
        s.icon(g, "Icon", "icon_bomb", s.rect((0, 6), (150, 150))),
        s.ui(g, "Caption", s.rect((0, BOMB_SIZE / 2 + 20), (220, 64)),
             [s.image(g, "panel", BADGE, raycast=False, border=s.PANEL_BORDER)], children=[
            s.label(g, "Text", "ARMED", s.STRETCH, size=42, color=s.LIGHT)]),
    ])


def battle_view(g):
    half = PLATE_SIZE[0] / 2 + PLATE_GAP
    return s.ui(g, "BattleView", s.STRETCH, [g.comp("BattleView", {
        "ArmyProgressBlue": "#blueBar", "TextArmyBlue": "#blueCount", "ArmyProgressRed": "#redBar",
        "TextArmyRed": "#redCount", "BombButtons": "#bombButtons", "ButtomBomb": "#bomb", "ButtomBombOff": "#bombOff",
        "TextBomb": "#bombText", "ButtomBombAdd": "#bombAdd", "BombArmed": "#bombArmed", "ButtonPause": "#pause",
        "TextLevel": "#levelText"})], [
        army_plate(g, "Blue", -half, -(PLATE_SIZE[0] / 2 - 62), "blueCount", "blueBar", "blueFill", BLUE_SIDE),
        army_plate(g, "Red", half, PLATE_SIZE[0] / 2 - 62, "redCount", "redBar", "redFill", RED_SIDE,
                   SLIDER_RIGHT_TO_LEFT),
        s.label(g, "Versus", "VS", s.top(0, PLATE_TOP + 38, (100, 60)), size=44, color=s.GOLD),
        s.level_plate(g, s.top(0, UNDER_PLATES, (230, 76)), "levelText", size=40),
        s.button(g, "ButtonPause", s.top(-s.EDGE, UNDER_PLATES, (PAUSE_SIZE, PAUSE_SIZE), anchor_x=1),
                 pic="button_round", id="pause", children=[s.icon(g, "Icon", "icon_pause", s.rect((0, 4), (74, 74)))]),
        bomb_controls(g),
        bomb_armed(g),
    ])


# ---------------------------------------------------------------- the claim panel

def bonus_view(g):
    panel = s.ui(g, "PanelBonus", s.rect((0, 40), (760, 860)), [s.image(g, "panel", border=s.PANEL_BORDER)],
                 id="panel", children=[
        s.label(g, "Title", "BOMB FOUND!", s.rect((0, 330), (660, 100)), size=70),
        s.icon(g, "Burst", "bonus_burst", s.rect((0, 80), (420, 420))),
        s.icon(g, "Bomb", "icon_bomb", s.rect((0, 80), (250, 250))),
        s.label(g, "Text", "+1 bomb for your army", s.rect((0, -150), (660, 70)), size=46),
        s.button(g, "ButtonClaim", s.rect((0, -305), (380, 140)), color=s.GREEN, id="claim", children=[
            s.label(g, "Text", "CLAIM", s.STRETCH, size=64, color=s.LIGHT)]),
    ])
    return s.ui(g, "BonusView", s.STRETCH, [g.comp("BonusView", {"PanelBonus": "#panel", "ButtonClaim": "#claim"}),
                                           s.image(g, None, s.DIM)], [panel])


# ---------------------------------------------------------------- the battle menu

def pause_view(g):
    panel = s.ui(g, "Panel", s.rect((0, 40), (760, 960)), [s.image(g, "panel", border=s.PANEL_BORDER)], children=[
        s.label(g, "Title", "PAUSED", s.rect((0, 390), (600, 100)), size=70),
        s.label(g, "Level", "LEVEL 1", s.rect((0, 305), (600, 70)), size=48, color=s.SOFT_INK, id="levelText"),
        s.switch_row(g, "Sound", 170, "icon_sound", "sound", "soundOff", "soundText"),
        s.switch_row(g, "Vibration", 10, "icon_vibration", "vibration", "vibrationOff", "vibrationText"),
        s.button(g, "ButtonResume", s.rect((0, -170), (440, 130)), color=s.GREEN, id="resume", children=[
            s.label(g, "Text", "RESUME", s.STRETCH, size=60, color=s.LIGHT)]),
        s.button(g, "ButtonRetry", s.rect((0, -330), (440, 130)), color=s.BLUE, id="retry", children=[
            s.icon(g, "Icon", "icon_retry", s.rect((-150, 4), (80, 80))),
            s.label(g, "Text", "RETRY", s.rect((30, 0), (300, 110)), size=60, color=s.LIGHT)]),
    ])
    return s.ui(g, "PauseView", s.STRETCH, [g.comp("PauseView", {
        "ButtonResume": "#resume", "ButtonRetry": "#retry", "ButtonSound": "#sound", "SoundOff": "#soundOff",
        "TextSound": "#soundText", "ButtonVibration": "#vibration", "VibrationOff": "#vibrationOff",
        "TextVibration": "#vibrationText", "TextLevel": "#levelText"}), s.image(g, None, s.DIM)], [panel])


# ---------------------------------------------------------------- the aim readout

READOUT_SIZE = (250, 150)
# The panel stands up and to the left of the anchor, so the finger pulling back below and the
# arc rising to the right leave it in view.
# High enough that the panel clears the roof of the tower the anchor stands over on a 4:3 tablet.
READOUT_OFFSET = (-40, 200)


def readout_row(g, name, pic, y, text_id, unit):
    return s.ui(g, name, s.rect((0, y), (230, 64)), children=[
        s.icon(g, "Icon", pic, s.rect((-78, 0), (56, 56))),
        s.label(g, "Value", "0", s.rect((22, 0), (110, 64)), size=50, color=s.LIGHT, align=s.RIGHT, id=text_id),
        s.label(g, "Unit", unit, s.rect((94, 0), (40, 64)), size=36, color=[1, 1, 1, 0.75], align=s.LEFT),
    ])


def aim_view(g):
    panel = s.ui(g, "PanelInfo", s.rect(READOUT_OFFSET, READOUT_SIZE),
                 [s.image(g, "panel", READOUT, raycast=False, border=s.PANEL_BORDER)], id="info", active=False,
                 children=[readout_row(g, "Force", "icon_force", 34, "force", "%"),
                           readout_row(g, "Angle", "icon_angle", -34, "angle", "\u00b0")])
    screen = s.ui(g, "ScreenRect", s.rect((0, 0), (10, 10)), rect_id="screenRect", children=[panel])
    return s.ui(g, "AimView", s.STRETCH, [g.comp("AimView", {"PanelInfo": "#info", "ScreenRect": "#screenRect",
                                                          "TextForce": "#force", "TextAngle": "#angle"})], [screen])


# ---------------------------------------------------------------- the scene

def _child(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def write_hud(g):
    """g: the gen_content module (put, OUT, asset, node, comp, feature)."""
    icons = unit_icons(g)
    for name, draw in list(PICTURES.items()) + list(icons.values()):
        g.put("ui/%s.png" % name, draw().png())
    # Every unit kind shows the picture of the group kind of its ID (a kind has its group's ID);
    # the bomb carrier, which no group holds, the archer's.
    for path, value in g.OUT.items():
        if path.startswith("presets/units/") and isinstance(value, dict) and value.get("type") == "UnitPreset":
            entry = icons.get(value["fields"]["ID"])
            value["fields"]["Icon"] = s.ui_pic(entry[0] if entry else "icon_archer")
    views = {}
    for build in (battle_view, bonus_view, aim_view, pause_view):
        view = build(g)
        views[view["name"]] = "prefabs/ui/%s.json" % view["name"]
        g.put(views[view["name"]], {"prefab": view})
    g.put("settings/BattleUI.json", g.asset("BattleUISettings", {"View": views["BattleView"]}))
    g.put("settings/BonusUI.json", g.asset("BonusUISettings", {"View": views["BonusView"]}))
    g.put("settings/AimUI.json", g.asset("AimUISettings", {}))
    g.put("settings/PauseUI.json", g.asset("PauseUISettings", {"View": views["PauseView"]}))

    scene = g.OUT["scenes/Game.json"]
    systems = _child(scene["roots"], "Systems")
    systems["children"] += [
        g.feature("BattleUI", {"settings": "settings/BattleUI.json"}),
        g.feature("BonusUI", {"settings": "settings/BonusUI.json"}),
        g.feature("AimUI", {"settings": "settings/AimUI.json", "data": {"View": views["AimView"]}}),
        g.feature("PauseUI", {"settings": "settings/PauseUI.json"}),
    ]
    screens = _child(scene["roots"], "UI")["children"]

    def screen(name, logic, safe=False):
        return s.ui(g, name, s.STRETCH, [g.comp(logic)] + ([s.safe_area(g)] if safe else []))

    at = screens.index(_child(screens, "UILogic")) + 1
    screens[at:at] = [screen("AimUI", "AimUILogic"), screen("BattleUI", "BattleUILogic", safe=True)]
    at = screens.index(_child(screens, "TutorUI")) + 1
    screens[at:at] = [screen("TutorAimUI", "TutorAimUILogic"), screen("TutorBombUI", "TutorBombUILogic")]
    # The battle menu under the claim panel: a bomb taken while the menu is open is claimed first.
    screens.append(screen("PauseUI", "PauseUILogic"))
    screens.append(screen("BonusUI", "BonusUILogic"))
