"""The battle's unit and turn components in the game scene: unit animation, death and body
removal, the blue weapons' pointing and the bomb carriers' put-away sit with the units feature;
the volley trigger and the battle camera sit with the aim feature, where both find the aim and
the camera rig wired in the scene.

Called from gen_content.py with that module (its `OUT` and `comp`).
"""


def _find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def write_units_battle(g):
    """g: the gen_content module."""
    scene = g.OUT["scenes/Game.json"]
    systems = _find(scene["roots"], "Systems")["children"]
    _find(systems, "Units")["components"] += [
        g.comp("UnitsAnimationLogic"), g.comp("UnitsAimingLogic"), g.comp("UnitsFireLogic")]
    _find(systems, "Aim")["components"] += [g.comp("AimArrowsFireLogic"), g.comp("AimCameraLogic")]
