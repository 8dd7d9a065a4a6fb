"""The shots' content in the game scene: the bullets feature (its singleton with its settings,
the projectile creation, flight and collision components) beside the weapons feature, and the
marker the collision pass moves beside the last brick knocked loose. The weapon and projectile
kinds and their templates are the tables WEAPONS and BULLETS of gen_content.py.

Called from gen_content.py with that module (its `OUT`, `put`, `asset`, `comp` and `node`).
"""

# The push on a brick an arrow knocks loose (BulletsCollisionLogic): it comes from a
# point 0.71 below and in front of the brick, so with a reach of 2 about 65 percent of it acts;
# over one 0.02 s physics step 600 throws a 2 kg brick out of the wall at about 4 per second.
BRICK_PUSH = {"Force": 600, "Radius": 2}


# The shake at full strength moves the camera 0.45 world units (about 12 pixels at 540x960),
# 18 wobbles a second, settling at 2.2 a second: a blast of 0.85 is over in 0.4 s.
CAMERA_SHAKE = {"MaxOffset": 0.45, "Frequency": 18, "Decay": 2.2}


def _find(nodes, name):
    return next(n for n in nodes if n["name"] == name)


def write_shots(g):
    """g: the gen_content module."""
    g.put("settings/Bullets.json", g.asset("BulletsSettings", {}))
    scene = g.OUT["scenes/Game.json"]
    systems = _find(scene["roots"], "Systems")["children"]
    weapons = next(i for i, n in enumerate(systems) if n["name"] == "Weapons")
    collisions = dict(BRICK_PUSH, Test="#brickHitMarker")
    systems.insert(weapons + 1, g.node("Bullets", [
        g.comp("BulletsSystem", {"settings": "settings/Bullets.json"}),
        g.comp("BulletsCreateLogic"), g.comp("BulletsFlyLogic"),
        g.comp("BulletsCollisionLogic", collisions), g.comp("BulletsHitFxLogic")]))
    # The camera's kick on bolt hits and blasts; the kicks themselves are tuned with the
    # projectile kinds (BulletPreset.HitShake) and the bombs (Bomb.Shake).
    g.put("settings/CameraShake.json", g.asset("CameraShakeSettings", CAMERA_SHAKE))
    camera = next(i for i, n in enumerate(systems) if n["name"] == "Camera")
    systems.insert(camera + 1, g.node("CameraShake", [
        g.comp("CameraShakeSystem", {"settings": "settings/CameraShake.json"}), g.comp("CameraShakeLogic")]))
    scene["roots"].append(g.node("BrickHitMarker", id="brickHitMarker"))
