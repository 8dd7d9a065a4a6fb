"""The aim's content in the game scene: the aim object stands on the blue castle's reference
point (its arc of dots starts where the blue volley's target search starts), the dot rows are
hidden until the battle shows them, and the aim's components (input, target search and
assignment, the feature's placeholder) sit on it with the red side's authored aim.

It also gives the aim hint of the tutorial's view a picture of the pull: a dotted arrow from
where the hint's hand starts down and back to where it lets go, away from the red castle, so the
direction reads on a still frame too.

Called from gen_content.py with that module (its `OUT`, `comp` and the castle positions), after
the screens are written.
"""

import math

import gen_art as art
import gen_screens as screens

# The red side's base aim: elevation in degrees (negative climbs, as the red shot points along
# -x) and force in percent, each varied by up to 10 percent either way. From the red reference
# point 6 above the ground at x = +18, -45 degrees at 82 percent comes down through the blue
# castle's towers (x = -18 to -35.5): with the variation every room of the six-tower castle lies
# within the capture radius of some red volleys (78 percent left the two back rooms out of reach,
# and a battle down to units there stalled).
RED_AIM_ANGLE = -45
RED_AIM_FORCE = 82

# The battle views (CameraFramingLogic on the camera rig): shares of a portrait screen kept free
# around what a turn shows (the castle followed, or the launch tower with the nearest enemy
# tower while the player aims). The top share is the armies' plates and the sky the arcs climb
# into; the bottom share the bomb controls; the sides keep the towers off the edges.
BATTLE_FRAMING = {"BattleTop": 0.45, "BattleBottom": 0.15, "BattleSide": 0.06}

# The pull for full force, as JoystickSettings.SizeToScreen: 0.9 x half the screen's width (486 px
# on a 1080-wide screen, about 4 cm on a phone). A quarter of the width (0.5) made nearly every
# drag a full-force one, and left a tower's width of range to 2 % of force, a few pixels.
PULL_SIZE_TO_SCREEN = 0.9

# Force (percent) below which letting go does not fire: a tap, or a pull under about 40 pixels on
# a 1080-wide screen (8 % of the full-force pull), is no shot.
PULL_DEAD_ZONE = 8

# Size of the aim dots (world units; the arc's dots shrink along it from this): big enough to
# read at the distance the aim view takes to show both castles (about 12 pixels per unit on a
# 540-wide screen), the spent arc's a little smaller and translucent.
DOT_SIZE = 1.2
DOT_SIZE_LAST = 1.0

# Height of the castles' aim reference points (castle_root's AimPoint nodes).
AIM_HEIGHT = 6


# The hint's hand glides between these anchored points of the 1080 x 1920 canvas (gen_screens'
# tutor view), from the touch to the release of a pull down and back.
HAND_FROM = (150, -250)
HAND_TO = (-120, -480)
PULL_ARROW_COLOURS = ("fff3a0", "ffb020")


def hint_pull():
    """A dotted arrow pointing down and to the left, from the top-right corner to the bottom-left."""
    c = art.Canvas(200, 170)
    x0, y0, x1, y1 = 178, 20, 34, 142  # tail and tip, y down
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    paint = art.vertical(art.rgb(PULL_ARROW_COLOURS[0]), art.rgb(PULL_ARROW_COLOURS[1]), y0, y1)
    for k in range(5):  # the dots of the pull, growing toward the tip like the aim's arc shrinks
        t = 0.08 + 0.14 * k
        c.outlined(art.circle(x0 + dx * t, y0 + dy * t, 6 + 1.5 * k), paint, 3)
    # The head: a triangle whose point is the tip.
    bx, by = x1 - ux * 40, y1 - uy * 40
    px, py = -uy * 26, ux * 26
    c.outlined(art.polygon([(x1, y1), (bx + px, by + py), (bx - px, by - py)]), paint, 4)
    return c


def _add_pull_arrow(g):
    view = g.OUT["prefabs/ui/TutorView.json"]["prefab"]
    panel = _find(view["children"], "PanelTutorAim")
    mid = ((HAND_FROM[0] + HAND_TO[0]) / 2, (HAND_FROM[1] + HAND_TO[1]) / 2)
    size = (abs(HAND_FROM[0] - HAND_TO[0]) + 70, abs(HAND_FROM[1] - HAND_TO[1]) + 60)
    arrow = screens.icon(g, "PullArrow", "hint_pull", screens.rect(mid, size))
    panel["children"].insert(0, arrow)  # under the hand


def _find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def write_aim(g):
    """g: the gen_content module."""
    g.put("ui/hint_pull.png", hint_pull().png())
    _add_pull_arrow(g)
    scene = g.OUT["scenes/Game.json"]
    aim = _find(scene["roots"], "Aim")
    aim["position"] = [g.BLUE_X, AIM_HEIGHT, 0]
    for child in aim["children"]:
        if child["name"] == "RootAimPoints":
            child["active"] = False  # shown only while the player drags
        if child["name"] == "PointUI":
            child["position"] = [0, 2, 0]  # the readout's anchor stays above the blue castle
    aim["components"] += [
        g.comp("AimLogic"),
        g.comp("AimCreateLogic", {"_aimAngleRed": RED_AIM_ANGLE, "_aimForceRed": RED_AIM_FORCE}),
        g.comp("AimCalculateTargetsLogic"),
        g.comp("AimDotsHudLogic"),
    ]
