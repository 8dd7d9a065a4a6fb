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


PICTURES = {
    "icon_bomb": icon_bomb,
    "icon_army_blue": shield(("5b8cf0", "2a55b8")),
    "icon_army_red": shield(("f06a5b", "b8302a")),
    "icon_angle": icon_angle,
    "icon_force": icon_force,
    "bonus_burst": burst,
}

# ---------------------------------------------------------------- the battle screen

PLATE_SIZE = (500, 136)
PLATE_TOP = 28
BAR_SIZE = (300, 40)
SLIDER_RIGHT_TO_LEFT = 1  # SliderDirection.RightToLeft: the red bar drains toward the middle

BOMB_SIZE = 230          # the round bomb button
BOMB_X, BOMB_Y = -380, 250
# The add button stands right of the bomb button, past the bomb hint's hand (which points at the
# bomb button from its lower right).
ADD_DX = 280


def army_plate(g, side, x, icon_x, number_id, slider_id, fill_id, colour, direction=0):
    """One army's plate: its shield, the count of living units and the bar of the share alive."""
    text_x = -icon_x * 0.32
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
    bomb = s.ui(g, "ButtomBomb", s.bottom(BOMB_X, BOMB_Y, (BOMB_SIZE, BOMB_SIZE)),
                [s.image(g, "button_round", BOMB_FACE), g.comp("Button", id="bomb")], children=[
        s.icon(g, "Icon", "icon_bomb", s.rect((0, 6), (150, 150))),
        s.ui(g, "Off", s.STRETCH, [s.image(g, "button_round", s.OFF, raycast=False)], id="bombOff", active=False),
        s.ui(g, "Badge", s.rect((78, 78), (92, 92)), [s.image(g, "button_round", BADGE, raycast=False)], children=[
            s.label(g, "Count", "0", s.rect((0, 4), (92, 70)), size=50, color=s.LIGHT, id="bombText")]),
    ])
    add = s.button(g, "ButtomBombAdd", s.bottom(BOMB_X + ADD_DX, BOMB_Y, (104, 104)), pic="button_round",
                   color=s.GREEN, id="bombAdd", children=[
        s.label(g, "Plus", "+", s.rect((0, 6), (104, 100)), size=76, color=s.LIGHT)])
    return s.ui(g, "BombButtons", s.STRETCH, id="bombButtons", active=False, children=[bomb, add])


def battle_view(g):
    half = PLATE_SIZE[0] / 2 + 12
    return s.ui(g, "BattleView", s.STRETCH, [g.comp("BattleView", {
        "ArmyProgressBlue": "#blueBar", "TextArmyBlue": "#blueCount", "ArmyProgressRed": "#redBar",
        "TextArmyRed": "#redCount", "BombButtons": "#bombButtons", "ButtomBomb": "#bomb", "ButtomBombOff": "#bombOff",
        "TextBomb": "#bombText", "ButtomBombAdd": "#bombAdd"})], [
        army_plate(g, "Blue", -half, -190, "blueCount", "blueBar", "blueFill", BLUE_SIDE),
        army_plate(g, "Red", half, 190, "redCount", "redBar", "redFill", RED_SIDE, SLIDER_RIGHT_TO_LEFT),
        s.label(g, "Versus", "VS", s.top(0, PLATE_TOP + 38, (100, 60)), size=44, color=s.GOLD),
        bomb_controls(g),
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


# ---------------------------------------------------------------- the aim readout

READOUT_SIZE = (250, 150)
# The panel stands up and to the left of the anchor, so the finger pulling back below and the
# arc rising to the right leave it in view.
READOUT_OFFSET = (-40, 120)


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
    for name, draw in PICTURES.items():
        g.put("ui/%s.png" % name, draw().png())
    views = {}
    for build in (battle_view, bonus_view, aim_view):
        view = build(g)
        views[view["name"]] = "prefabs/ui/%s.json" % view["name"]
        g.put(views[view["name"]], {"prefab": view})
    g.put("settings/BattleUI.json", g.asset("BattleUISettings", {"View": views["BattleView"]}))
    g.put("settings/BonusUI.json", g.asset("BonusUISettings", {"View": views["BonusView"]}))
    g.put("settings/AimUI.json", g.asset("AimUISettings", {}))

    scene = g.OUT["scenes/Game.json"]
    systems = _child(scene["roots"], "Systems")
    systems["children"] += [
        g.feature("BattleUI", {"settings": "settings/BattleUI.json"}),
        g.feature("BonusUI", {"settings": "settings/BonusUI.json"}),
        g.feature("AimUI", {"settings": "settings/AimUI.json", "data": {"View": views["AimView"]}}),
    ]
    screens = _child(scene["roots"], "UI")["children"]

    def screen(name, logic):
        return s.ui(g, name, s.STRETCH, [g.comp(logic)])

    at = screens.index(_child(screens, "UILogic")) + 1
    screens[at:at] = [screen("AimUI", "AimUILogic"), screen("BattleUI", "BattleUILogic")]
    at = screens.index(_child(screens, "TutorUI")) + 1
    screens[at:at] = [screen("TutorAimUI", "TutorAimUILogic"), screen("TutorBombUI", "TutorBombUILogic")]
    screens.append(screen("BonusUI", "BonusUILogic"))
