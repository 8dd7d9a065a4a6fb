"""The aim's content in the game scene: the aim object stands on the blue castle's reference
point (its arc of dots starts where the blue volley's target search starts), the dot rows are
hidden until the battle shows them, and the aim's components (input, target search and
assignment, the feature's placeholder) sit on it with the red side's authored aim.

Called from gen_content.py with that module (its `OUT`, `comp` and the castle positions).
"""

# The red side's base aim: elevation in degrees (negative climbs, as the red shot points along
# -x) and force in percent, each varied by up to 10 percent either way. From the red reference
# point 6 above the ground at x = +18, -45 degrees at 78 percent comes down through the blue
# castle's towers (x = -18 to -35) between heights 10 and 3.
RED_AIM_ANGLE = -45
RED_AIM_FORCE = 78

# The battle views (CameraFramingLogic on the camera rig): shares of a portrait screen kept free
# around what a turn shows (the castle followed, or the launch tower with the nearest enemy
# tower while the player aims). The top share is the armies' plates and the sky the arcs climb
# into; the bottom share the bomb controls; the sides keep the towers off the edges.
BATTLE_FRAMING = {"BattleTop": 0.45, "BattleBottom": 0.15, "BattleSide": 0.06}

# Force (percent) below which letting go does not fire: a tap, or a pull under about 20 pixels on
# a 1080-wide screen (8 % of the joystick's full-force length), is no shot.
PULL_DEAD_ZONE = 8

# Size of the aim dots (world units; the arc's dots shrink along it from this): big enough to
# read at the distance the aim view takes to show both castles (about 12 pixels per unit on a
# 540-wide screen), the spent arc's a little smaller and translucent.
DOT_SIZE = 1.2
DOT_SIZE_LAST = 1.0

# Height of the castles' aim reference points (castle_root's AimPoint nodes).
AIM_HEIGHT = 6


def _find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def write_aim(g):
    """g: the gen_content module."""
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
