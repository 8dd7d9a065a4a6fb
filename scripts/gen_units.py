"""The battle's unit and turn components in the game scene: unit animation, death and body
removal, the blue weapons' pointing and the bomb carriers' put-away sit with the units feature;
the volley trigger and the battle camera sit with the aim feature, where both find the aim and
the camera rig wired in the scene.

Called from gen_content.py with that module (its `OUT` and `comp`).
"""


# A wounded unit blinks bright (its colours times 3.5, clipped at white) and fades back in
# 0.18 s, with a burst when the wound kills; a group appearing on the merge board swells 30 percent past its size and settles in
# 0.35 s with a puff of light.
HIT_FLASH = {"Peak": 3.5, "Seconds": 0.18, "FX_Kill": "prefabs/fx/FX_Kill.json", "EffectSeconds": 2}
APPEAR = {"Seconds": 0.35, "Overshoot": 0.3, "FX_Appear": "prefabs/fx/FX_Appear.json", "EffectSeconds": 2}


def _find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def write_units_battle(g):
    """g: the gen_content module."""
    scene = g.OUT["scenes/Game.json"]
    systems = _find(scene["roots"], "Systems")["children"]
    _find(systems, "Units")["components"] += [
        g.comp("UnitsAnimationLogic"), g.comp("UnitsAimingLogic"), g.comp("UnitsFireLogic"),
        g.comp("UnitsHitFlashLogic", HIT_FLASH), g.comp("UnitsAppearLogic", APPEAR)]
    _find(systems, "Aim")["components"] += [g.comp("AimArrowsFireLogic"), g.comp("AimCameraLogic")]
