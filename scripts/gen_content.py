#!/usr/bin/env python3
"""Writes the default content pack (content/) as JSON files.

The pack is large and repetitive (every unit group template carries its units whole, every
level has its red castle layout), so it is described here as data and written out; the JSON
files are what the game loads and stay readable on their own. Run from anywhere:

    python3 scripts/gen_content.py            # writes into <repo>/content
    python3 scripts/gen_content.py --check    # exits 1 if the files on disk differ

World scale (every arc of the battle uses it): the blue castle stands left of x = -18, the red
castle right of x = +18, the ground is at height 0; towers stand 3.5 apart along x at z = 0
(the battle's arcs live in the x-y plane); the aim's gravity is 0.1 per squared flight
parameter and a full-force shot leaves at 2.6 per unit of flight parameter, so a 45 degree
full-force shot carries about 72 (past the red castle's back) and projectiles flying at 25
per second land in one to two seconds.

Files the generator does not own (content/sample/, content/scenes/Sample.json) are left alone.
"""

import json
import math
import os
import sys

import gen_aim
import gen_art
import gen_flow
import gen_hud
import gen_icon
import gen_merge
import gen_scenery
import gen_screens
import gen_shots
import gen_sounds
import gen_units

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

OUT = {}  # content path -> JSON value (or bytes: pictures, sounds)


def put(path, value):
    assert path not in OUT, path
    OUT[path] = value


def asset(type_name, fields):
    return {"type": type_name, "fields": fields}


# ---------------------------------------------------------------- JSON layout

def _inline(v):
    s = json.dumps(v, separators=(", ", ": "))
    return s if len(s) <= 96 else None


def dump(v, indent=0):
    """Pretty JSON: short values on one line, long objects and arrays broken up."""
    pad = "  " * indent
    s = _inline(v)
    if s is not None and not (isinstance(v, dict) and ("children" in v or "components" in v)):
        return s
    if isinstance(v, dict):
        items = [pad + "  " + json.dumps(k) + ": " + dump(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        items = [pad + "  " + dump(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v)


# ---------------------------------------------------------------- scene objects

def comp(type_name, fields=None, id=None, enabled=None):
    c = {"type": type_name}
    if id:
        c["id"] = id
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def node(name, comps=(), children=(), pos=None, rot=None, scale=None, active=None, id=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def mesh(kind):
    return "meshes/%s.json" % kind


def mat(name):
    return "materials/%s.json" % name


def shape(name, kind, material, pos, scale, rot=None, id=None, renderer_id=None, extra=(), children=(), active=None):
    """A visible part: a unit primitive mesh sized by the object's scale."""
    comps = [comp("MeshFilter", {"mesh": mesh(kind)}),
             comp("MeshRenderer", {"materials": [mat(material)]}, id=renderer_id)]
    comps.extend(extra)
    return node(name, comps, children, pos=pos, rot=rot, scale=scale, id=id, active=active)


def particles(color, count=12, speed=2.0, size=0.2, duration=0.5, gravity=0.0, play_on_awake=False, id=None):
    return comp("ParticleSystem", {"playOnAwake": play_on_awake, "loop": False, "duration": duration,
                                   "count": count, "color": color, "size": size, "speed": speed,
                                   "gravity": gravity}, id=id)


# ---------------------------------------------------------------- materials and meshes

MATERIALS = {
    "Stone": [0.62, 0.6, 0.56], "StoneDark": [0.38, 0.36, 0.34], "StoneLight": [0.78, 0.75, 0.68],
    "Brick": [0.7, 0.52, 0.4], "Wood": [0.55, 0.38, 0.22], "WoodDark": [0.36, 0.24, 0.14],
    "RoofBlue": [0.2, 0.36, 0.75], "RoofRed": [0.75, 0.2, 0.18],
    "BannerBlue": [0.16, 0.42, 0.92], "BannerRed": [0.9, 0.18, 0.16],
    "TunicBlue": [0.22, 0.45, 0.9], "TunicRed": [0.88, 0.24, 0.2], "Skin": [0.93, 0.76, 0.62],
    "Metal": [0.55, 0.58, 0.62], "Rope": [0.72, 0.64, 0.46], "Cloth": [0.95, 0.9, 0.78],
    "Dead": [0.42, 0.42, 0.44], "Grass": [0.36, 0.6, 0.3], "Gold": [0.95, 0.75, 0.2],
    "BombBlack": [0.12, 0.12, 0.14], "Dot": [1.0, 1.0, 1.0], "DotLast": [1.0, 1.0, 1.0],
    # Projectiles: light wood and white feathers that glow a little, so they read against the
    # sky and the stone in any light; the streak behind them is drawn as is.
    "ArrowShaft": [1.0, 0.86, 0.55], "Fletch": [1.0, 1.0, 1.0], "Streak": [1.0, 0.9, 0.45],
}
MATERIAL_EXTRA = {
    "Gold": {"emission": [0.12, 0.09, 0.0]},
    "Dot": {"unlit": True}, "DotLast": {"color": [1, 1, 1, 0.45], "unlit": True},
    "ArrowShaft": {"emission": [0.3, 0.22, 0.1]}, "Fletch": {"emission": [0.35, 0.35, 0.35]},
    "Streak": {"color": [1.0, 0.9, 0.45, 0.7], "unlit": True},
}

MESHES = {
    "Box": {"primitive": "box"}, "Cylinder": {"primitive": "cylinder", "segments": 12},
    "Hexagon": {"primitive": "hexagon"}, "Sphere": {"primitive": "sphere", "segments": 12},
    "Cone": {"primitive": "cone", "segments": 12}, "Capsule": {"primitive": "capsule", "segments": 10},
    "BowLimb": {"primitive": "box", "size": [0.06, 0.9, 0.08]},
    "BallistaFrame": {"primitive": "box", "size": [0.9, 0.22, 1.0]},
    "BombSack": {"primitive": "sphere", "size": [0.35, 0.35, 0.35], "segments": 10},
}


def write_materials_and_meshes():
    for name, color in MATERIALS.items():
        f = {"color": color}
        f.update(MATERIAL_EXTRA.get(name, {}))
        put(mat(name), asset("Material", f))
    for name, fields in MESHES.items():
        put(mesh(name), asset("Mesh", fields))


# ---------------------------------------------------------------- effects

# Each effect is one or more bursts played together (a node each under the effect's root). At
# the battle camera's distance one world unit is about 27 pixels of a 540-pixel-wide screen, so
# a burst that should be seen spans two units or more.
FX = {
    "FX_Fire": [dict(color=[1.0, 0.85, 0.5], count=8, speed=1.5, size=0.12, duration=0.3)],
    # The blast: a white-hot core, the fireball, sparks and debris thrown and falling, and smoke
    # that rises and outlasts the fire.
    "FX_Explosion": [
        dict(color=[1.0, 0.97, 0.8], count=24, speed=2.5, size=0.8, duration=0.25),
        dict(color=[1.0, 0.55, 0.12], count=90, speed=7.0, size=0.55, duration=0.9, gravity=3.0),
        dict(color=[1.0, 0.85, 0.3], count=40, speed=13.0, size=0.22, duration=0.7, gravity=9.0),
        dict(color=[0.2, 0.16, 0.12], count=24, speed=9.0, size=0.3, duration=1.2, gravity=14.0),
        dict(color=[0.35, 0.33, 0.32, 0.7], count=30, speed=2.2, size=0.9, duration=1.8, gravity=-1.5),
    ],
    # A hit: a bright flash of splinters where the arrow struck.
    "FX_Hit": [
        dict(color=[1.0, 0.95, 0.75], count=8, speed=1.2, size=0.45, duration=0.15),
        dict(color=[1.0, 0.8, 0.4], count=14, speed=4.5, size=0.22, duration=0.35, gravity=6.0),
    ],
    # A killing wound: a white flash and a red spray where the unit stood (a unit's middle is a
    # unit above its feet, where the burst is placed).
    "FX_Kill": [
        dict(color=[1.0, 1.0, 0.95], count=8, speed=1.5, size=0.6, duration=0.2),
        dict(color=[0.95, 0.25, 0.2], count=26, speed=5.0, size=0.3, duration=0.6, gravity=8.0),
    ],
    # A group appearing in its room: a ring of light puffing out.
    "FX_Appear": [dict(color=[1.0, 1.0, 0.85], count=18, speed=3.5, size=0.35, duration=0.4)],
}


def write_effects():
    for name, bursts in FX.items():
        parts = [particles(play_on_awake=True, **b) for b in bursts]
        # One burst sits on the root; the others on children, as a component type is one per object.
        children = [node("Burst%d" % i, [p]) for i, p in enumerate(parts[1:], 1)]
        put("prefabs/fx/%s.json" % name, {"prefab": node(name, [parts[0]], children)})


# ---------------------------------------------------------------- projectiles and weapons

# Arrow and bolt models: (shaft length, shaft width, tip length, tip width, streak length, streak
# width). Seen from the battle camera a world unit is about 27 pixels at 540x960, so an arrow is
# some 45 pixels long and 3 to 4 wide, a bolt longer and heavier, each with a streak behind it.
SHOT_LOOKS = {"arrow": (1.5, 0.13, 0.32, 0.26, 3.0, 0.16), "bolt": (2.1, 0.2, 0.45, 0.4, 4.0, 0.24)}


def bullet_model(name, kind):
    streak = None
    if kind in SHOT_LOOKS:
        length, width, tip, tip_width, streak_length, streak_width = SHOT_LOOKS[kind]
        half = length / 2
        parts = [shape("Shaft", "Cylinder", "ArrowShaft", [0, 0, 0], [width, length, width], rot=[90, 0, 0]),
                 shape("Tip", "Cone", "Metal", [0, 0, half + tip / 2], [tip_width, tip, tip_width], rot=[90, 0, 0]),
                 shape("Fletch", "Box", "Fletch", [0, 0, -half + 0.15], [width * 2.6, 0.03, 0.3]),
                 shape("FletchUp", "Box", "Fletch", [0, 0, -half + 0.15], [0.03, width * 2.6, 0.3])]
        streak = shape("Streak", "Cylinder", "Streak", [0, 0, -half], [streak_width, 0.01, streak_width],
                       rot=[90, 0, 0], id="streak", active=False)
        trail_comps = [comp("BulletTrail", {"Streak": "#streak", "Length": streak_length, "Behind": half})]
    else:
        # Big enough to follow in flight (about 20 pixels across at 540x960).
        parts = [shape("Ball", "Sphere", "BombBlack", [0, 0, 0], [0.75, 0.75, 0.75]),
                 shape("Fuse", "Cylinder", "Rope", [0, 0.42, 0], [0.08, 0.18, 0.08])]
        trail_comps = []
    mesh_node = node("Mesh", children=parts, id="mesh")
    trail = node("Trail", trail_comps, [streak] if streak else [], id="trail")
    return node(name, [comp("BulletRef", {"Trail": "#trail", "Mesh": "#mesh"})], [mesh_node, trail])


BULLETS = {  # preset name: (ID, model, Radius, FlySpeed, Damage)
    "Arrow": (1, "arrow", 0.25, 25, 20),
    "Bolt": (2, "bolt", 0.4, 22, 60),
    "Bomb": (3, "bomb", 0.5, 20, 500),
    "BalloonBomb": (4, "bomb", 0.6, 0, 500),
}
# Camera kick of a hit by kind (BulletPreset.HitShake, 0 to 1): a bolt jolts the view a little,
# an arrow not at all (a volley lands dozens of them); bombs shake through their Bomb.Shake.
HIT_SHAKE = {"Bolt": 0.45}


def write_bullets():
    for name, (bid, model, radius, speed, damage) in BULLETS.items():
        put("prefabs/bullets/%s.json" % name, {"prefab": bullet_model(name, model)})
        put("presets/bullets/%s.json" % name, asset("BulletPreset", {
            "ID": bid, "Name": name, "Icon": "icons/%s" % name.lower(),
            "Template": "prefabs/bullets/%s.json" % name, "FX_Hit": "prefabs/fx/FX_Hit.json",
            "DestroyAfterHit": False, "Radius": radius, "FlySpeed": speed, "Damage": damage,
            "HitShake": HIT_SHAKE.get(name, 0)}))


WEAPONS = {  # preset name: fields
    "Bow": dict(ID=1, WeaponType=1, Bullet="Arrow", BulletBomb="Bomb", AttackRange=60, DelayFire=0.15,
                FireInterval=0, RandomInterval=0.6),
    "Ballista": dict(ID=2, WeaponType=2, Bullet="Bolt", BulletBomb="Bomb", AttackRange=70, DelayFire=0.3,
                     FireInterval=0, RandomInterval=0.8),
    "BombSling": dict(ID=3, WeaponType=1, Bullet="Arrow", BulletBomb="Bomb", AttackRange=60, DelayFire=0.2,
                      FireInterval=0, RandomInterval=0.4),
}


# Weapon kind: ((mesh, material), fire point).
WEAPON_LOOKS = {
    "Bow": (("BowLimb", "Wood"), [0, 0, 0.6]),
    "Ballista": (("BallistaFrame", "WoodDark"), [0, 0.15, 0.75]),
    "BombSling": (("BombSack", "Rope"), [0, 0.2, 0.45]),
}


def weapon_node(prefix, kind, bomb=False):
    """The aiming weapon (WeaponObject + WeaponRef on its own mesh) with its fire point and
    muzzle flash."""
    p = prefix
    # Weapon meshes are sized in their assets, so the weapon object (and the projectiles that
    # start under its fire point) stays unscaled.
    look, fire = WEAPON_LOOKS[kind]
    fire_point = node("FirePoint", [particles([1.0, 0.85, 0.5], count=8, speed=1.5, size=0.12, duration=0.3,
                                              id=p + "muzzle")], pos=fire, id=p + "fire")
    fields = {"Preset": "presets/weapons/%s.json" % kind, "Ref": "#" + p + "ref", "IsActive": False,
              "TimeToNextFire": 0, "Bomb": bomb}
    return node(kind, [comp("WeaponObject", fields),
                       comp("WeaponRef", {"FirePoint": "#" + p + "fire", "FireMuzzle": "#" + p + "muzzle",
                                          "WeaponIsActive": "#" + p + "weapon", "WeaponMesh": "#" + p + "weapon"},
                            id=p + "ref"),
                       comp("MeshFilter", {"mesh": mesh(look[0])}),
                       comp("MeshRenderer", {"materials": [mat(look[1])]})],
                [fire_point], id=p + "weapon")


def write_weapons():
    for name, f in WEAPONS.items():
        put("prefabs/weapons/%s.json" % name, {"prefab": weapon_node("", name, bomb=(name == "BombSling"))})
        fields = {"ID": f["ID"], "Name": name, "Icon": "icons/%s" % name.lower(),
                  "Template": "prefabs/weapons/%s.json" % name, "WeaponType": f["WeaponType"],
                  "FX_Fire": "prefabs/fx/FX_Fire.json",
                  "Bullet": "presets/bullets/%s.json" % f["Bullet"],
                  "BulletBomb": "presets/bullets/%s.json" % f["BulletBomb"],
                  "AttackRange": f["AttackRange"], "DelayFire": f["DelayFire"],
                  "FireInterval": f["FireInterval"], "RandomInterval": f["RandomInterval"]}
        put("presets/weapons/%s.json" % name, asset("WeaponPreset", fields))


# ---------------------------------------------------------------- units

# Unit kinds: preset ID, weapon, health, damage, income (money for a red one killed), size.
# Every group kind has a unit kind of its own, with the group's ID: a merge always brings a
# kind the player has not met, which the unit info popup introduces once.
def _kind(ID, weapon, health, damage, income, scale, name):
    return dict(ID=ID, weapon=weapon, Health=health, Damage=damage, Income=income, scale=scale, name=name)


# Each merge step multiplies a kind's health and damage by MERGE_GROWTH (rounded up, so no step
# falls short of it), and a chain's groups never lose units on the way up: so a merged group's
# card, and its totals, always read clearly stronger than the kind it was made from.
MERGE_GROWTH = 1.5
# The damage of every kind stays below 400: a projectile of more counts as a bomb (the collision
# rule grades projectiles by damage), so the archers start at 12 to end below it after 8 steps.
# (unit kind name prefix, weapon, first ID, first health, first damage, units per group, names)
CHAINS = [
    ("Archer", "Bow", 1, 60, 12, [1, 2, 3, 3, 3, 3, 3, 3, 3],
     ["Archer", "Bowman", "Longbowman", "Veteran Archer", "Ranger", "Sharpshooter", "Master Archer", "Marksman",
      "Archer Champion"]),
    ("Ballista", "Ballista", 41, 90, 36, [1, 2, 2, 2], ["Ballista", "Field Ballista", "Heavy Ballista",
                                                        "Siege Ballista"]),
]
# Money for a red unit killed: the chain's first kind pays INCOME_FIRST, and every merge step
# doubles it (faster than health grows): a purchase's price grows about x1.26 with every one made,
# and the player makes one or two a level, so a win pays for the next group at every level.
INCOME_GROWTH = 2.2
INCOME_FIRST = {"Archer": 12, "Ballista": 18}
# The red side's units of a kind against the blue ones: the player fires first and aims, the red
# side by rote, and a castle of red units as strong as the player's own would leave an even fight.
RED_HEALTH = 0.5
RED_DAMAGE = 1.25
# Units grow a little with every merge step, so a stronger kind also looks bigger.
SCALE_STEP = 0.025


def _chain_kinds():
    kinds = {}
    for prefix, weapon, first, health, damage, counts, names in CHAINS:
        for step, name in enumerate(names):
            income = round(INCOME_FIRST[prefix] * INCOME_GROWTH ** step)
            kinds["%s%d" % (prefix, first + step)] = _kind(first + step, weapon, health, damage, income,
                                                             1.0 + SCALE_STEP * step, name)
            health, damage = math.ceil(health * MERGE_GROWTH), math.ceil(damage * MERGE_GROWTH)
    return kinds


UNIT_KINDS = dict(_chain_kinds(), Bomber=_kind(90, "BombSling", 100, 500, 0, 1.0, "Bomber"))
SIDES = {"Blue": 1, "Red": 2}


def unit_preset_path(kind, side):
    return "presets/units/%s%s.json" % (kind, side)


def unit_node(prefix, kind, side, pos=(0, 0, 0)):
    """One soldier: UnitObject with its UnitRef, ragdoll, animator, hit bodies and weapon."""
    k = UNIT_KINDS[kind]
    p = prefix
    s = k["scale"]
    tunic = "Tunic" + side
    ballista = k["weapon"] == "Ballista"
    bone_body = [comp("Rigidbody", {"mass": 3, "isKinematic": True, "useGravity": False}, id=p + "bodyRb"),
                 comp("BoxCollider", {"isTrigger": True, "size": [1, 1, 1]})]
    bone_head = [comp("Rigidbody", {"mass": 1, "isKinematic": True, "useGravity": False}, id=p + "headRb"),
                 comp("SphereCollider", {"isTrigger": True, "radius": 0.5})]
    body = shape("Body", "Box", tunic, [0, 0.7 * s, 0], [0.5 * s, 0.95 * s, 0.32 * s], renderer_id=p + "bodyMesh",
                 extra=bone_body)
    head = shape("Head", "Sphere", "Skin", [0, 1.42 * s, 0], [0.38 * s, 0.38 * s, 0.38 * s],
                 renderer_id=p + "headMesh", extra=bone_head)
    if ballista:
        idle = shape("WeaponIdle", "Box", "WoodDark", [0, 0.3, 0.55], [0.45, 0.2, 0.7], id=p + "idle")
        pivot_pos = [0, 0.55, 0.45]
    else:
        idle = shape("WeaponIdle", "Box", "Wood", [0.12, 0.9 * s, -0.2], [0.05, 0.8, 0.07], rot=[0, 0, 20],
                     id=p + "idle")
        pivot_pos = [0.2, 1.1 * s, 0.15]
    weapon = weapon_node(p + "w_", k["weapon"], bomb=(kind == "Bomber"))
    pivot = node("WeaponPivot", children=[weapon], pos=pivot_pos, active=False, id=p + "pivot")
    animator = comp("Animator", {
        "bools": ["Battle", "Falling"], "triggers": ["Idle 02"],
        "motions": [
            {"parameter": "Battle", "target": "Body", "kind": "tilt", "axis": [1, 0, 0], "amount": 6, "blend": 0.2},
            {"parameter": "Falling", "target": "Body", "kind": "tilt", "axis": [1, 0, 0], "amount": 70, "blend": 0.3},
            {"parameter": "Idle 02", "target": "Head", "kind": "sway", "axis": [0, 1, 0], "amount": 25,
             "speed": 1, "duration": 0.8},
        ]}, id=p + "anim")
    ragdoll = comp("Ragdoll", {"MainCollider": "#" + p + "mainCollider", "MainRigibody": "#" + p + "mainRb",
                               "Animation": "#" + p + "anim"}, id=p + "ragdoll")
    unit_ref = comp("UnitRef", {
        "Animation": "#" + p + "anim", "Ragdoll": "#" + p + "ragdoll", "WeaponAnim": "#" + p + "idle",
        "WeaponPivot": "#" + p + "pivot", "WeaponPoint": "#" + p + "w_fire",
        "DieMaterials": [{"Mesh": "#" + p + "bodyMesh", "Material": mat("Dead")},
                         {"Mesh": "#" + p + "headMesh", "Material": mat("Dead")}],
        "HitPoints": ["#" + p + "bodyRb", "#" + p + "headRb"]}, id=p + "ref")
    # Castle units keep the values on their templates (only bought and merged groups read the
    # preset), so the template carries the side's values too.
    values = side_values(k, side)
    unit = comp("UnitObject", {"Preset": unit_preset_path(kind, side), "Ref": "#" + p + "ref", "IsActive": True,
                               "Side": SIDES[side], "Damage": values["Damage"], "Health": values["Health"]}, id=p + "unit")
    main_rb = comp("Rigidbody", {"mass": 60, "isKinematic": True, "useGravity": False}, id=p + "mainRb")
    main_col = comp("CapsuleCollider", {"center": [0, 0.85 * s, 0], "radius": 0.3 * s, "height": 1.7 * s},
                    id=p + "mainCollider")
    name = "%s%s" % (kind, side)
    shadow = gen_scenery.shadow_node(sys.modules[__name__], 0.55 * s)
    return node(name, [unit, unit_ref, ragdoll, animator, main_rb, main_col], [body, head, idle, pivot, shadow],
                pos=pos)


def side_values(k, side):
    """Health, damage and income of a unit kind on one side (red units are RED_HEALTH and
    RED_DAMAGE of the blue ones, and pay their income when killed)."""
    if side == "Blue":
        return {"Health": k["Health"], "Damage": k["Damage"], "Income": 0}
    return {"Health": round(k["Health"] * RED_HEALTH), "Damage": round(k["Damage"] * RED_DAMAGE), "Income": k["Income"]}


assert all(side_values(k, side)["Damage"] < 400 for k in UNIT_KINDS.values() for side in SIDES
           if k["weapon"] != "BombSling"), "an arrow or bolt of 400 or more is a bomb"


def write_units():
    for kind, k in UNIT_KINDS.items():
        for side in SIDES:
            if kind == "Bomber" and side == "Red":
                continue
            put("prefabs/units/%s%s.json" % (kind, side), {"prefab": unit_node("", kind, side)})
            put(unit_preset_path(kind, side), asset("UnitPreset", {
                "ID": k["ID"], "Name": k["name"], "Icon": "icons/%s" % kind.lower(),
                "Template": "prefabs/units/%s%s.json" % (kind, side), **side_values(k, side)}))


# Group kinds: ID -> (unit kind, count, MergeID, Cost), one per kind of CHAINS (archer chain
# 1 -> ... -> 9, ballista chain 41 -> ... -> 44); the last of each chain merges no further
# (MergeID 0). Cost (read by no rule; the merge screen prices purchases) is that of the bought
# groups a kind is merged from.
def _chain_groups():
    groups = {}
    for prefix, _weapon, first, _h, _d, counts, names in CHAINS:
        base = 10 if prefix == "Archer" else 25
        for step in range(len(names)):
            last = step == len(names) - 1
            groups[first + step] = ("%s%d" % (prefix, first + step), counts[step], 0 if last else first + step + 1,
                                    base * 2 ** step)
    return groups


GROUPS = _chain_groups()
# Units of a group stand one behind another toward the enemy (group z turns to world x), so
# every unit of a castle shoots in the x-y plane of the battle.
GROUP_SLOTS = {1: [0.0], 2: [-0.45, 0.45], 3: [-0.6, 0.0, 0.6]}


def group_path(side, gid):
    return "prefabs/groups/%s%02d.json" % (side, gid)


def write_groups():
    for side in SIDES:
        for gid, (kind, count, merge_id, cost) in GROUPS.items():
            slots = GROUP_SLOTS[count]
            if UNIT_KINDS[kind]["weapon"] == "Ballista" and count == 2:
                slots = [-0.55, 0.55]
            units = [unit_node("u%d_" % i, kind, side, pos=[0, 0, z]) for i, z in enumerate(slots)]
            group = comp("UnitGroup", {"ID": gid, "MergeID": merge_id, "Cost": cost,
                                       "Units": ["#u%d_unit" % i for i in range(count)]})
            put(group_path(side, gid), {"prefab": node("Group%s%02d" % (side, gid), [group], units)})


# ---------------------------------------------------------------- towers, rooms, balloons, bonuses

# Tower kinds: ID -> (name, height of the room point, body width, body material, variants).
TOWERS = {
    1: ("Watchtower", 4.0, 2.6, "Stone"),
    2: ("Tower", 6.0, 2.8, "Stone"),
    3: ("HighTower", 8.0, 2.6, "StoneLight"),
    4: ("GateTower", 5.0, 3.0, "Brick"),
    5: ("Keep", 10.0, 3.2, "Stone"),
}


def tower_prefab(tid, name, height, width, body_mat):
    h = height
    base_h = 0.6
    body_h = h - base_h - 0.35
    body_y = base_h + body_h / 2
    front = -(width / 2) - 0.03  # the face toward the camera (-z)
    body_variants = node("BodyVariants", children=[
        shape("Round", "Cylinder", body_mat, [0, body_y, 0], [width, body_h, width]),
        shape("Square", "Box", body_mat, [0, body_y, 0], [width, body_h, width]),
        shape("Hex", "Hexagon", body_mat, [0, body_y, 0], [width * 1.08, body_h, width * 1.08]),
    ], id="bodyVariants")
    door_variants = node("DoorVariants", children=[
        shape("Door", "Box", "WoodDark", [0, 1.3, front], [0.9, 1.4, 0.1]),
        shape("Arch", "Box", "StoneDark", [0, 1.2, front], [1.1, 1.2, 0.1]),
    ], id="doorVariants")
    parts = [
        shape("Base", "Box", "StoneDark", [0, base_h / 2, 0], [width + 0.6, base_h, width + 0.6]),
        body_variants,
        shape("Trim", "Box", "StoneDark", [0, h - 0.175, 0], [width + 0.4, 0.35, width + 0.4]),
        door_variants,
    ]
    # Windows up the front, one every 1.8 of height above the door.
    y = 3.0
    i = 0
    while y < h - 1.0:
        parts.append(shape("Window%d" % i, "Box", "StoneDark", [0, y, front], [0.45, 0.75, 0.1]))
        y += 1.8
        i += 1
    parts.append(shape("BannerBlue", "Box", "BannerBlue", [width * 0.33, h * 0.55, front - 0.02],
                       [0.6, min(1.6, h * 0.3), 0.05], id="bannerBlue"))
    parts.append(shape("BannerRed", "Box", "BannerRed", [width * 0.33, h * 0.55, front - 0.02],
                       [0.6, min(1.6, h * 0.3), 0.05], id="bannerRed"))
    parts.append(shape("ShieldRed", "Cylinder", "RoofRed", [-width * 0.33, h * 0.55, front - 0.02],
                       [0.5, 0.05, 0.5], rot=[90, 0, 0], id="shieldRed"))
    combine = node("Mesh", children=parts, id="combine")
    room_point = node("RoomPoint", pos=[0, h, 0], id="roomPoint")
    ref = comp("TowerRef", {"ID": tid, "CombineMesh": "#combine", "RoomPoint": "#roomPoint",
                            "MeshWithVariants": ["#bodyVariants", "#doorVariants"],
                            "RedDecor": ["#bannerRed", "#shieldRed"], "BlueDecor": ["#bannerBlue"]})
    shadow = gen_scenery.shadow_node(sys.modules[__name__], (width + 0.6) / 2 + 1.0, y=0.02)
    return node(name, [ref], [combine, room_point, shadow])


# Room kinds: ID -> (name, brick rows, bricks per row, floor material, roof material).
ROOMS = {1: ("WoodenRoom", 1, 3, "Wood", "WoodDark"), 2: ("StoneRoom", 2, 2, "StoneDark", "StoneDark")}


def room_prefab(rid, name, rows, per_row, floor_mat, post_mat):
    floor = shape("Floor", "Box", floor_mat, [0, 0.1, 0], [3.0, 0.2, 3.0],
                  extra=[comp("BoxCollider", {"size": [1, 1, 1]})])
    posts = [shape("Post%d" % i, "Box", post_mat, [x, 1.3, z], [0.16, 2.2, 0.16])
             for i, (x, z) in enumerate([(-1.35, -1.35), (1.35, -1.35), (-1.35, 1.35), (1.35, 1.35)])]
    roof = shape("Roof", "Cone", "Wood" if rid == 1 else "StoneLight", [0, 2.9, 0], [3.6, 1.2, 3.6])
    bricks = []
    depth = 2.6 / per_row
    bh = 0.45 if rows == 1 else 0.34
    for wall, x in (("Front", 1.35), ("Back", -1.35)):
        for r in range(rows):
            for b in range(per_row):
                z = -1.3 + depth * (b + 0.5)
                y = 0.2 + bh * (r + 0.5)
                bricks.append(shape("Brick%s%d%d" % (wall, r, b), "Box", "Brick" if rid == 2 else "StoneLight",
                                    [x, y, z], [0.3, bh - 0.01, depth - 0.02],
                                    extra=[comp("BoxCollider", {"size": [1, 1, 1]}),
                                           comp("Rigidbody", {"mass": 2}),
                                           comp("BrickObject", {"IsDead": False, "Side": 0})]))
    walls = node("Bricks", children=bricks)
    unit_point = node("UnitPoint", pos=[0, 0.2, 0], id="unitPoint")
    ref = comp("RoomRef", {"ID": rid, "UnitPoint": "#unitPoint", "Side": 0, "IsActive": False})
    trigger = comp("BoxCollider", {"isTrigger": True, "center": [0, 1.2, 0], "size": [2.9, 2.2, 2.9]})
    return node(name, [ref, trigger], [floor] + posts + [roof, walls, unit_point])


def balloon_prefab():
    envelope = shape("Envelope", "Sphere", "Cloth", [0, 3.2, 0], [2.6, 3.0, 2.6], id="envelope",
                     extra=[comp("SphereCollider", {"isTrigger": True, "radius": 0.5}, id="balloonCollider")])
    stripes = shape("Stripe", "Sphere", "BannerRed", [0, 3.2, 0], [2.65, 0.5, 2.65], id="stripe")
    ropes = node("Ropes", children=[shape("Rope%d" % i, "Box", "Rope", [x, 1.1, z], [0.04, 1.6, 0.04])
                                    for i, (x, z) in enumerate([(-0.6, -0.6), (0.6, -0.6), (-0.6, 0.6), (0.6, 0.6)])],
                 id="ropes")
    basket = shape("Basket", "Box", "Wood", [0, 0, 0], [1.5, 0.6, 1.5],
                   extra=[comp("BoxCollider", {"size": [1, 1, 1]})])
    unit_point = node("UnitPoint", pos=[0, 0.3, 0], id="unitPoint")
    bomb_model = node("BombModel", children=[shape("Ball", "Sphere", "BombBlack", [0, 0, 0], [0.6, 0.6, 0.6])])
    bomb = node("Bomb", [comp("BulletObject", {
        "Preset": "presets/bullets/BalloonBomb.json", "IsActive": True, "Side": 1,
        "ProjectileRadius": 0.6, "ProjectileDamage": 500, "ProjectileSpeed": 0}, id="bomb")],
        [bomb_model], pos=[0, -0.55, 0])
    fx = node("FX_Explosion", [particles([1.0, 0.55, 0.15], count=40, speed=6, size=0.35, duration=0.8,
                                         gravity=4, play_on_awake=True)], active=False, id="fx")
    ref = comp("BalloonRef", {"ID": 1, "RemoveObjects": ["#envelope", "#stripe", "#ropes"],
                              "BalloonCollider": "#balloonCollider", "Body": "#body", "FX_Explosion": "#fx",
                              "Bullet": "#bomb", "UnitPoint": "#unitPoint"})
    body = comp("Rigidbody", {"mass": 20, "isKinematic": True, "useGravity": True}, id="body")
    return node("AirBalloon", [ref, body], [envelope, stripes, ropes, basket, unit_point, bomb, fx])


def bonus_prefab():
    crate = shape("Crate", "Box", "Gold", [0, 0, 0], [1.0, 1.0, 1.0], id="crate")
    icon = shape("BombIcon", "Sphere", "BombBlack", [0, 0, -0.55], [0.6, 0.6, 0.1], id="icon")
    fx = node("FX_Explosion", [particles([1.0, 0.9, 0.3], count=30, speed=4, size=0.25, duration=0.6,
                                         play_on_awake=True)], active=False, id="fx")
    ref = comp("BonusRef", {"ID": 1, "RemoveObjects": ["#crate", "#icon"], "BonusCollider": "#collider",
                            "FX_Explosion": "#fx", "IsActive": True})
    collider = comp("SphereCollider", {"isTrigger": True, "radius": 0.9}, id="collider")
    return node("BonusBomb", [ref, collider], [crate, icon, fx])


def write_castle_parts():
    for tid, (name, h, w, m) in TOWERS.items():
        put("prefabs/towers/%s.json" % name, {"prefab": tower_prefab(tid, name, h, w, m)})
    for rid, (name, rows, per_row, floor_mat, post_mat) in ROOMS.items():
        put("prefabs/rooms/%s.json" % name, {"prefab": room_prefab(rid, name, rows, per_row, floor_mat, post_mat)})
    put("prefabs/balloons/AirBalloon.json", {"prefab": balloon_prefab()})
    put("prefabs/bonuses/BonusBomb.json", {"prefab": bonus_prefab()})


# ---------------------------------------------------------------- castle layouts and levels

SLOT = 3.5  # spacing of tower slots along x


def towers(entries, direction):
    """Layout rows (TowerID, RoomID, UnitID) at slots 0, 1, 2, ... away from the enemy."""
    out = []
    for i, (t, r, u) in enumerate(entries):
        out.append({"Position": {"x": direction * SLOT * i + 0.0, "y": 0, "z": 0}, "TowerID": t, "RoomID": r, "UnitID": u})
    return out


def castle_preset(name, side, tower_rows, balloons=(), bonuses=()):
    direction = -1 if side == 1 else 1
    return asset("CastlePreset", {
        "Name": name, "Icon": "icons/castle", "Side": side,
        "Bonus": [{"Position": {"x": x, "y": y, "z": 0}, "BonusID": b, "Amount": 1} for (b, x, y) in bonuses],
        "AirBalloon": [{"Position": {"x": x, "y": y, "z": 0}, "AirBalloonID": 1, "UnitID": u}
                       for (u, x, y) in balloons],
        "Towers": towers(tower_rows, direction)})


# The blue castle grows by one tower per new layout; the slots of earlier layouts come first
# and keep what the player put there. A new room comes after each of the first two battles and
# then after the fourth and the sixth: a room to buy into is what a win's money is for (two
# groups of a kind merging free one in between). Six towers is as far as the red volley reaches
# (gen_aim.RED_AIM_FORCE), and a tower behind a taller one is at most 2 lower, so the red
# arrows falling past the taller one still reach its room (a Watchtower behind the Keep left a
# last blue group that nothing reached, and the battle stalled).
BLUE_LAYOUTS = [
    [(1, 1, 1), (2, 1, 0)],
    [(1, 1, 1), (2, 1, 0), (3, 1, 0)],
    [(1, 1, 1), (2, 1, 0), (3, 1, 0), (2, 2, 0)],
    [(1, 1, 1), (2, 1, 0), (3, 1, 0), (2, 2, 0), (2, 2, 0)],
    [(1, 1, 1), (2, 1, 0), (3, 1, 0), (2, 2, 0), (2, 2, 0), (3, 2, 0)],
]
# Battles per blue layout: the progress bar fills over each run.
BLUE_RUNS = [1, 1, 2, 2, 6]

# Red castles, growing harder: towers (TowerID, RoomID, UnitID) from the front,
# balloons (UnitID, x, y) and bonuses (BonusID, x, y) local to the red castle. No tower stands
# lower than the one before it (Watchtower 4, GateTower 5, Tower 6, HighTower 8, Keep 10), so
# every room shows its front to the blue castle's arcs: a room behind a taller tower can only be
# reached by a lob that just clears it, which a player who aims by eye rarely finds.
RED_LEVELS = [
    dict(t=[(1, 1, 1), (2, 1, 1), (3, 1, 1)]),
    dict(t=[(1, 1, 1), (2, 1, 1), (3, 1, 1)], balloons=[(1, -3, 12)]),
    dict(t=[(1, 1, 1), (2, 1, 1), (3, 1, 2)], bonus=[(1, -7, 11)]),
    dict(t=[(1, 1, 1), (2, 1, 41), (3, 1, 2)], balloons=[(1, -3, 13)]),
    dict(t=[(1, 1, 2), (2, 1, 41), (3, 2, 2), (5, 0, 0)], bonus=[(1, -8, 12)]),
    dict(t=[(1, 1, 2), (2, 1, 2), (3, 2, 41)], balloons=[(1, -3, 15)]),
    dict(t=[(1, 1, 2), (2, 2, 42), (3, 2, 2)], bonus=[(1, -7, 12)], balloons=[(1, -2, 16)]),
    dict(t=[(1, 1, 2), (2, 2, 42), (3, 2, 3)], bonus=[(1, -8, 13)]),
    dict(t=[(1, 1, 2), (2, 2, 43), (3, 2, 3)], balloons=[(1, -3, 16)]),
    dict(t=[(1, 1, 2), (2, 2, 43), (3, 2, 4)], bonus=[(1, -7, 13)]),
    dict(t=[(1, 1, 1), (2, 2, 44), (3, 2, 4)], balloons=[(1, -3, 16)]),
    dict(t=[(1, 1, 2), (2, 2, 44), (3, 2, 4)], bonus=[(1, -8, 13)]),
]
START_LEVEL_LOOP = 5


def write_levels():
    blue_paths = []
    for i, rows in enumerate(BLUE_LAYOUTS):
        path = "presets/castles/Blue%02d.json" % (i + 1)
        put(path, castle_preset("Blue castle %d" % (i + 1), 1, rows))
        blue_paths += [path] * BLUE_RUNS[i]
    # The blue castle's own preset: the player's tower list replaces its (empty) towers at run time.
    put("presets/castles/BlueBase.json", castle_preset("Blue castle", 1, []))
    level_paths = []
    for i, lv in enumerate(RED_LEVELS):
        red = "presets/castles/Red%02d.json" % (i + 1)
        put(red, castle_preset("Red castle %d" % (i + 1), 2, lv["t"], lv.get("balloons", ()), lv.get("bonus", ())))
        lp = "presets/levels/Level%02d.json" % (i + 1)
        put(lp, asset("LevelPreset", {"Name": "Level %d" % (i + 1), "Icon": "icons/level", "CastleRed": red}))
        level_paths.append(lp)
    put("settings/Levels.json", asset("LevelsSettings", {
        "StoreName": "level_data", "ClearSavedData": False, "StartLevelLoop": START_LEVEL_LOOP,
        "Levels": level_paths, "BlueCastles": blue_paths}))


# ---------------------------------------------------------------- settings

def write_settings():
    put("settings/Game.json", asset("GameSettings", {"storeName": "game_data", "gameRoot": "Game"}))
    put("settings/Store.json", asset("StoreSettings", {"LocalStoreName": "store_data"}))
    put("settings/Wallet.json", asset("WalletSettings", {"StoreName": "wallet_data", "ClearSavedData": False,
                                                         "IncomeMultiplier": 1}))
    side_groups = {side: [group_path(side, gid) for gid in GROUPS] for side in SIDES}
    put("settings/Castle.json", asset("CastleSettings", {
        "CostArcher": 10, "CostBallist": 25, "CostCoeff": 1.25,
        "Towers": ["prefabs/towers/%s.json" % t[0] for t in TOWERS.values()],
        "Rooms": ["prefabs/rooms/%s.json" % r[0] for r in ROOMS.values()],
        "BlueUnits": side_groups["Blue"], "RedUnits": side_groups["Red"],
        "AirBalloons": ["prefabs/balloons/AirBalloon.json"], "Bonuses": ["prefabs/bonuses/BonusBomb.json"]}))
    put("settings/Units.json", asset("UnitsSettings", {"NewUnit": group_path("Blue", 1)}))
    put("settings/Weapons.json", asset("WeaponsSettings", {"ArcHeight": 3, "ArcTest": 1}))
    put("settings/Aim.json", asset("AimSettings", {}))
    # RadiusAiming (the capture radius of a volley's arc): 4.5 lets an aim that is a few percent
    # off still find the unit it was meant for; at 2.5 a player's volleys after the first few
    # missed so often that battles ran past twenty turns and stalled.
    put("presets/aim/Main.json", asset("AimPreset", {
        "AmountPoints": 32, "StartTimeStamp": 1.5, "DotSpacing": 1.6, "MaxDistance": 2.6, "RadiusAiming": 4.5,
        "RandomMiss": 20, "CoeffDistance": 100, "Gravity": 0.1, "CastleDistanceHookCamera": 12,
        "TimeShowRedCastle": 3, "PullDeadZone": gen_aim.PULL_DEAD_ZONE}))
    put("presets/camera/Main.json", asset("CameraPreset", {
        "zoom": 0.55, "cameraDistanceMin": 15, "cameraDistanceMax": 45, "height": 0.7, "anglePivotMin": 8,
        "anglePivotMax": 25, "rotatePivot": 0, "MoveSmooth": 3, "FollowOffset": 0}))
    put("settings/Camera.json", asset("CameraSettings", {"DefaultPreset": "presets/camera/Main.json",
                                                         "DirectOffsetX": 0, "DirectOffsetY": 0, "DirectSmooth": 0}))
    put("settings/TutorUI.json", asset("TutorUISettings", {}))
    put("settings/WalletUI.json", asset("WalletUISettings", {}))
    put("settings/Joystick.json", asset("JoystickSettings", {"SizeToScreen": gen_aim.PULL_SIZE_TO_SCREEN, "IsStatic": False,
                                                             "StaticViewPosition": [0, 0, 0]}))
    put("settings/Vibration.json", asset("VibrationSettings", {"StoreName": "vibration", "Volume": 1,
                                                               "delayNextVibration": 0.2}))


# ---------------------------------------------------------------- the game scene

BLUE_X = -18.0
RED_X = 18.0


def castle_root(side, x):
    s = side.lower()
    children = [node("Towers", id=s + "Towers"), node("AirBalloons", id=s + "Balloons"),
                node("Bonuses", id=s + "Bonuses"),
                node("CameraPoint", pos=[-7 if side == "Blue" else 7, 5, 0], id=s + "CameraPoint"),
                node("AimPoint", pos=[0, 6, 0], id=s + "AimPoint")]
    carriers = []
    if side == "Blue":
        # The bomb carriers stand in front of the castle; they are put away when a level is
        # ready and come out when the player releases a bomb.
        bombers = []
        for i, z in enumerate([-1.2, 1.2]):
            u = unit_node("b%d_" % i, "Bomber", "Blue", pos=[3.0, 0, z])
            u["rotation"] = [0, 90, 0]
            u["name"] = "Bomber%d" % (i + 1)
            bombers.append(u)
            carriers.append("#b%d_unit" % i)
        children.append(node("Bombers", children=bombers))
    fields = {"Preset": "presets/castles/BlueBase.json" if side == "Blue" else "presets/castles/Red01.json",
              "Ref": "#" + s + "Ref", "UnitsWithBomb": carriers}
    comps = [comp("CastleObject", fields, id=s + "Castle"),
             comp("CastleRef", {"Towers": "#" + s + "Towers", "AirBalloons": "#" + s + "Balloons",
                                "Bonuses": "#" + s + "Bonuses", "CameraPoint": "#" + s + "CameraPoint"},
                  id=s + "Ref")]
    return node(side + "Castle", comps, children, pos=[x, 0, 0])


def feature(name, system_fields, logics=()):
    return node(name, [comp(name + "System", system_fields)] + [comp(l) for l in logics])


def write_scene():
    systems = node("Systems", children=[
        feature("Game", {"settings": "settings/Game.json"}, ["GameLogic"]),
        feature("Store", {"settings": "settings/Store.json"}, ["StoreLogic"]),
        feature("Levels", {"settings": "settings/Levels.json", "data": {"CurrentLevel": "#level"}},
                ["LevelsLogic", "LevelLoadingLogic", "LevelClearLogic", "LevelCompleteLogic", "LevelSaveLoadLogic"]),
        feature("Castle", {"settings": "settings/Castle.json",
                           "data": {"BlueCastle": "#blueCastle", "RedCastle": "#redCastle"}},
                ["CastleReloadLogic"]),
        feature("Units", {"settings": "settings/Units.json"}, ["UnitsLogic"]),
        feature("Merge", {"settings": "settings/Merge.json"}, ["MergeSelectLogic", "MergeAnimationLogic", "MergeLogic"]),
        feature("Weapons", {"settings": "settings/Weapons.json"}, ["WeaponsInitLogic", "WeaponsFireLogic"]),
        feature("Aim", {"settings": "settings/Aim.json", "data": {"Aim": "#aim"}}),
        feature("Wallet", {"settings": "settings/Wallet.json"}, ["WalletLogic", "WalletSaveLoadLogic"]),
        feature("Camera", {"settings": "settings/Camera.json", "data": {"CameraObject": "#cameraRig"}},
                ["CameraInitLogic"]),
        feature("TutorUI", {"settings": "settings/TutorUI.json"}),
        feature("WalletUI", {"settings": "settings/WalletUI.json"}),
        feature("Joystick", {"settings": "settings/Joystick.json"}, ["JoystickLogic"]),
        feature("Sound", {"settings": "settings/Sound.json"}, ["SoundLogic", "SoundStoreLogic", "SoundCueLogic", "SoundMusicLogic"]),
        feature("Vibration", {"settings": "settings/Vibration.json"}, ["VibrationLogic", "VibrationStoreLogic"]),
    ])
    level = node("Level", [comp("LevelObject", {"Ref": "#levelContent", "State": 0}, id="level")], [
        node("LevelContent", [comp("LevelRef", {"LevelStartPoint": "#levelStart", "LevelFinishPoint": "#levelFinish",
                                                "Blocks": "#levelBlocks"}, id="levelContent")], [
            node("LevelStart", pos=[BLUE_X, 0, 0], id="levelStart"),
            node("LevelFinish", pos=[RED_X, 0, 0], id="levelFinish"),
            node("Blocks", id="levelBlocks"),
        ])])
    # The scenery's meshes come first: the ground below is one of them.
    scenery = gen_scenery.write_scenery(sys.modules[__name__])
    ground = node("Ground", [comp("MeshFilter", {"mesh": mesh("Ground")}),
                             comp("MeshRenderer", {"materials": [mat("Scenery")]}),
                             comp("BoxCollider", {"center": [0, -0.5, 0], "size": [240, 1, 80]})])
    camera_target = node("CameraTarget", pos=[BLUE_X - 7, 5, 0], id="cameraTarget")
    rig = node("CameraRig", [
        comp("CameraObject", {"Preset": "presets/camera/Main.json", "Ref": "#cameraRef", "TargetObject": "#cameraTarget",
                              "TargetPoint": {"x": BLUE_X - 7, "y": 5, "z": 0}}, id="cameraRig"),
        comp("CameraRef", {"camera": "#camera", "cameraPivot": "#cameraPivot"}, id="cameraRef"),
        comp("CameraFollowLogic"), comp("CameraPreviewLogic"), comp("CameraFramingLogic", {**gen_merge.FRAMING, **gen_aim.BATTLE_FRAMING})], [
        node("Pivot", pos=[0, 0, 0], rot=[19.9, 0, 0], id="cameraPivot", children=[
            node("Camera", [comp("Camera", dict({"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 400,
                                                 "mainCamera": True}, **gen_scenery.CAMERA_RENDER),
                                 id="camera")], pos=[0, 0, -31.5])])],
        pos=[BLUE_X - 7, 5, 0])
    # The arc sizes each dot by its root's scale; the ball under it sets the full size.
    dot = node("AimDot", id="aimDot", children=[shape("Ball", "Sphere", "Dot", [0, 0, 0], [gen_aim.DOT_SIZE] * 3)])
    dot_last = node("AimDotLast", id="aimDotLast",
                    children=[shape("Ball", "Sphere", "DotLast", [0, 0, 0], [gen_aim.DOT_SIZE_LAST] * 3)])
    aim = node("Aim", [
        comp("AimObject", {"Preset": "presets/aim/Main.json", "Ref": "#aimRef", "CastleBlue": "#blueAimPoint",
                           "CastleRed": "#redAimPoint"}, id="aim"),
        comp("AimRef", {"AimPoint": "#aimDot", "AimPointLast": "#aimDotLast", "RootAimPoints": "#aimRoot",
                        "RootAimPointsLast": "#aimRootLast", "PointUI": "#aimPointUI", "FlyPoint": "#aimFlyPoint"},
             id="aimRef")], [
        dot, dot_last, node("RootAimPoints", id="aimRoot"), node("RootAimPointsLast", id="aimRootLast"),
        node("PointUI", pos=[BLUE_X, 8, 0], id="aimPointUI"), node("FlyPoint", id="aimFlyPoint")])
    # The light's colour and angles come from its preset, applied when the scene loads.
    put("presets/light/Main.json", {"type": "LightPreset", "fields": {
        "color": [1, 0.96, 0.88, 1], "height": 50, "rotate": -30}})
    light = node("MainLight", [
        comp("Light", {"color": [1, 0.96, 0.88], "intensity": 1}, id="light"),
        comp("LightRef", {"light": "#light"}, id="lightRef"),
        comp("LightObject", {"Preset": "presets/light/Main.json", "Ref": "#lightRef"}, id="lightObject")])
    light_system = node("LightSystem", [
        comp("LightSystem", {"Data": {"lightObject": "#lightObject"}}),
        comp("LightLogic"), comp("LightPreviewLogic")])
    put("scenes/Game.json", {"scene": "Game", "roots": [
        systems, level, node("Environment", children=[ground] + scenery), castle_root("Blue", BLUE_X),
        castle_root("Red", RED_X), camera_target, rig, aim, light, light_system]})


# ---------------------------------------------------------------- main

def build():
    write_materials_and_meshes()
    write_effects()
    write_bullets()
    write_weapons()
    write_units()
    write_groups()
    write_castle_parts()
    write_levels()
    write_settings()
    write_scene()
    gen_art.write_art(put)
    gen_icon.write_icon(put)
    gen_merge.write_merge(sys.modules[__name__])
    gen_sounds.write_sounds(put, asset)
    gen_screens.write_screens(sys.modules[__name__])
    gen_aim.write_aim(sys.modules[__name__])
    gen_shots.write_shots(sys.modules[__name__])
    gen_hud.write_hud(sys.modules[__name__])
    gen_units.write_units_battle(sys.modules[__name__])
    gen_flow.write_flow(sys.modules[__name__])


def main():
    check = "--check" in sys.argv[1:]
    build()
    stale = []
    for path, value in sorted(OUT.items()):
        # Pictures and sounds arrive as bytes; everything else is JSON.
        data = value if isinstance(value, bytes) else (dump(value) + "\n").encode("utf-8")
        full = os.path.join(ROOT, path)
        old = None
        if os.path.exists(full):
            with open(full, "rb") as f:
                old = f.read()
        if old == data:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    if check:
        for p in stale:
            print("out of date: content/" + p)
        return 1 if stale else 0
    print("wrote %d of %d files" % (len(stale), len(OUT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
